#pragma once

#include <QString>
#include <QStringList>

// The vital-signs line and the next-appointment text of the prescription printouts. The signs
// are the texts of re_ta, re_fc, re_fr, re_temp, re_peso, re_talla, re_imc, re_cintura,
// re_cadera and re_icc, in that order, taken as typed: a text of blanks is a value, while an
// empty text (and a blood pressure of "/" alone, both halves empty) leaves no trace, not even
// its label. The pieces are joined with nothing between them: the labels carry the blanks.
namespace PrescriptionVitals {

// The letter layouts: "TA: 120/80  FC: 70  Temp: 36.5".
QString letterLine(const QStringList& signs);
// "  Próxima Cita:  " and the appointment; empty without one.
QString letterAppointment(const QString& appointment);
// "Próxima Cita:", a carriage return and the appointment; empty without one.
QString appointmentUnderLabel(const QString& appointment);

// The coordinate layouts: only the signs whose tag is found in `tags`, each followed by two
// blanks: "TA: 120/80  FC: 70   FR: 18  ".
QString coordinateLine(const QStringList& signs, const QString& tags);
// "Próxima Cita: " and the appointment when the tag "Cita" is found; else empty.
QString coordinateAppointment(const QString& appointment, const QString& tags);

} // namespace PrescriptionVitals
