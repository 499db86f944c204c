#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// A line of measurements as the printouts write it: label-and-value pieces in a fixed order,
// joined with nothing between them. A piece is left out together with its label when one of its
// values is the empty text (a blood pressure needs both halves); values are written as typed,
// a blank counting as a value. Labels after the first carry their own two leading blanks.
namespace VitalSignsLine {

struct Piece {
    QString label;      // "TA: ", "  FC: ", …
    QStringList values; // joined by "/" (the two halves of a blood pressure)
};

QString compose(const QList<Piece>& pieces);

// The vital signs of an adult's clinical history or progress note, as the fields show them.
struct AdultSigns {
    QString systolic;
    QString diastolic;
    QString heartRate;
    QString respiratoryRate;
    QString temperature;
    QString weight;
    QString height;
    QString bodyMassIndex;
    QString waist;
    QString hip;
    QString waistHipRatio;
};
// "TA: 120/80  FC: …  FR: …  Temp: …  Peso: …  Talla: …  IMC: …  Cintura: …  Cadera: …  ICC:  …"
QString adult(const AdultSigns& signs);

// A child's growth and vital signs.
struct PaediatricSigns {
    QString weight;
    QString height;
    QString temperature;
    QString heartRate;
    QString respiratoryRate;
    QString headCircumference;
    QString chestCircumference;
    QString abdominalCircumference;
    QString bloodPressure;
};
// "Peso: …  Talla: …  Temp: …  F.C: …  F.R: …  P.C: …  P.T: …  P.A: …  T.A: …"
QString paediatric(const PaediatricSigns& signs);

} // namespace VitalSignsLine
