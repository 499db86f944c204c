/*
 * Puts a patient and chosen prescriptions straight into the database, then drives the real window
 * to the prescriptions page, so a test starts where a user would. The tests store their rows
 * before openFromPatientPage, because opening the page is what fills the list. That helper selects
 * the patient first and then follows the label, since the page shows the current patient.
 * storedLines reads results back from the database, not from the widgets.
 */
#include "PrescriptionsTest.h"

#include "app/Variables.h"
#include "mainwindow/PageIndex.h"
#include "mainwindow/SubNavigation.h"
#include "patients/PacientesPage.h"
#include "patients/PatientListStatements.h"
#include "widgets/IconButton.h"

#include <QTest>

void PrescriptionsTest::SetUp()
{
    SignedInTest::SetUp();
    // A fatal failure in the base SetUp returns only from that function, so it is checked here
    // before the insert relies on what it prepared.
    if (HasFatalFailure())
        return;
    execute(QStringLiteral("INSERT INTO paciente (paciente_ID, paciente_apellidos, paciente_nombre, creacion) "
                           "VALUES (?, 'Luna', 'Ana', '2026-03-01 09:00:00')"),
            {QLatin1String(PatientId)});
}

void PrescriptionsTest::storePrescription(int id, int number, const QString& created, const QString& ta)
{
    execute(QStringLiteral("INSERT INTO receta (re_ID, re_IDn, paciente_ID, re_fecha, re_hora, re_ta, re_peso) "
                           "VALUES (?, ?, ?, ?, '9:00', ?, '60')"),
            {id, number, QLatin1String(PatientId), created, ta});
}

qint64 PrescriptionsTest::storeLine(int prescription, const QString& med, const QString& pres)
{
    execute(QStringLiteral("INSERT INTO detalles_recetas (id_receta, med, pres) VALUES (?, ?, ?)"), {prescription, med, pres});
    // The highest id_detalle is taken as the new line's key, which holds while ids grow with each
    // insert.
    return scalar(QStringLiteral("SELECT max(id_detalle) AS value FROM detalles_recetas")).toLongLong();
}

void PrescriptionsTest::storeDrug(const QString& nombre, const QString& prescripcion, const QString& categoria)
{
    // A null category is stored as SQL NULL, while an empty but non-null one stays an empty
    // string.
    execute(QStringLiteral("INSERT INTO medicamentos (nombre, prescripcion, categoria) VALUES (?, ?, ?)"),
            {nombre, prescripcion, categoria.isNull() ? QVariant() : QVariant(categoria)});
}

void PrescriptionsTest::openFromPatientPage()
{
    panel().pacientes().PacientesLista(PatientListStatements::all());
    auto* patients = find<RecordList>(QStringLiteral("ListboxPacientes"));
    patients->selectRow(patients->findRowByTag(QVariant(qint64(7))));
    ASSERT_EQ(Variables::mCurrentPacienteID, QLatin1String(PatientId));
    QTest::mouseClick(find<QWidget>(QStringLiteral("MenuRecetas")), Qt::LeftButton);
    ASSERT_EQ(panel().PagePanelInicio()->currentIndex(), PageIndex::Recetas);
}

void PrescriptionsTest::press(const char* name)
{
    auto* button = find<IconButton>(QLatin1String(name));
    ASSERT_TRUE(button);
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

QStringList PrescriptionsTest::storedLines(int prescription)
{
    QStringList lines;
    std::optional<RecordSet> rows = reader().SQLSelect(
        QStringLiteral("SELECT med, pres FROM detalles_recetas WHERE id_receta=? ORDER BY id_detalle"), {prescription});
    // A query that yields no record set gives an empty list, just like a prescription without
    // lines.
    for (; rows && !rows->AfterLastRow(); rows->MoveNext())
        lines << rows->Text(QStringLiteral("med")) + QLatin1Char('|') + rows->Text(QStringLiteral("pres"));
    return lines;
}
