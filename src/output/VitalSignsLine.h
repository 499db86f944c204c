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

} // namespace VitalSignsLine
