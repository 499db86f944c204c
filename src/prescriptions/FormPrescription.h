#pragma once

#include <QList>
#include <QString>

struct PrintedPrescription;

// The prescription written into the practice's own PDF form, "receta_medica.pdf" in the folder
// "PDF" beside the application: a copy of the form with eight of its text fields filled is saved
// as "receta_medica.pdf" in the user's private temporary folder and opened in the desktop's PDF
// viewer, from which the user prints it. Fields the form lacks are skipped.
namespace FormPrescription {

// Where the form is looked for.
QString formFile();

// The drug lines as the form's note field takes them: for each line a carriage return, the
// drug, a carriage return, the directions and a carriage return.
struct DrugLine {
    QString med;
    QString pres;
};
QString drugLinesText(const QList<DrugLine>& lines);

// `note` is the drug-lines text or, in treatment mode, the treatment text; `author` the name of
// the physician in use.
void ImprimirCero(const PrintedPrescription& prescription, const QString& note, const QString& author);

} // namespace FormPrescription
