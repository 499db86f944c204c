#pragma once

#include <QString>

#include <optional>

// The lines that name the patient at the top of the clinical printouts.
namespace PatientLines {

// The surnames label, one blank, the given-names label: "Pérez López Ana".
QString name(const QString& surnames, const QString& givenNames);

// The identification line of the ophthalmology and paediatric documents: age, sex, address and
// telephones behind their labels, each label printed whatever its value.
QString identificationLine(const QString& age, const QString& sex, const QString& address, const QString& telephones);

// The pregnancy dating of a progress note, every label printed whatever its value; none for a
// patient marked "Masculino" (a patient whose sex is not marked gets the line).
struct Pregnancy {
    QString lastPeriod;   // FUR
    QString gestation;    // "10 semanas y 3 días"
    QString dueDate;
    QString trimester;
};
std::optional<QString> pregnancyLine(const QString& sex, const Pregnancy& pregnancy);

} // namespace PatientLines
