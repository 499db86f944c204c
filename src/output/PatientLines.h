#pragma once

#include <QString>

// The lines that name the patient at the top of the clinical printouts.
namespace PatientLines {

// The surnames label, one blank, the given-names label: "Pérez López Ana".
QString name(const QString& surnames, const QString& givenNames);

// The identification line of the ophthalmology documents: age, sex, address and telephones
// behind their labels, each label printed whatever its value.
QString ophthalmologyLine(const QString& age, const QString& sex, const QString& address, const QString& telephones);

} // namespace PatientLines
