#pragma once

#include <QString>
#include <QVariantList>

// What the patient list can show: a statement over `paciente` whose rows carry the key and the
// columns the list shows, and the values bound to its placeholders. An empty statement lists
// nothing, so the list keeps what it shows.
struct PatientListStatement {
    QString sql;
    QVariantList values;
    bool everyPatient = false; // lists the whole practice
};

namespace PatientListStatements {

// The search criteria, in the order of the criterion pop-up.
enum Criterion : int {
    Apellidos,
    Celular,
    Correo,
    DiagnosticosHistoria,
    DiagnosticosNotas,
    Direccion,
    Edad,
    Identificacion,
    Nombre,
    Referencia,
    Responsable,
    Sexo,
    Telefono,
    FechaNacimiento,
    FechaCreacionPaciente,
    FechaCreacionNota,
    GrupoSanguineo,
    DeteccionCancer,
    CorazonRojo,
    CorazonNaranja,
    CorazonVerde,
    CorazonAzul,
    CriterionCount,
};

// Every patient, the most recently created first and, for equal creation texts, the highest key.
PatientListStatement all();
// The one patient with that key.
PatientListStatement one(const QString& patientId);

// The patients whose field of the criterion contains `text` anywhere, case and accents aside;
// every patient, as all() lists them, when the text is empty.
// The text is matched literally: "%" and "_" are no wildcards. Every date criterion reads a
// date day first, whole or in part (DatePeriod: "12/03/2020", "03/2020", "2020", "-" like "/").
// A whole birth date finds that date alone, leading zeros aside, and a month the dates of that
// month; a year is found within the date. The two creation-date criteria find the stamps of the
// days named, through the stamps' index. The heart criteria ignore the text. The criteria over progress notes list
// each patient once, however many of its notes match.
PatientListStatement search(int criterion, const QString& text);

// The fixed filter of the filter pop-up's entry (1 to 10); the title entry 0, and any other,
// gives the empty statement.
PatientListStatement filter(int entry);

} // namespace PatientListStatements
