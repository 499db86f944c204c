#include "output/VitalSignsLine.h"

#include <algorithm>

namespace VitalSignsLine {

QString compose(const QList<Piece>& pieces)
{
    QString line;
    for (const Piece& piece : pieces) {
        const bool complete = std::none_of(piece.values.begin(), piece.values.end(),
                                           [](const QString& value) { return value.isEmpty(); });
        if (complete)
            line += piece.label + piece.values.join(QLatin1Char('/'));
    }
    return line;
}

} // namespace VitalSignsLine
