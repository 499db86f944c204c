/*
 * Matches the number a typed text starts with and converts it with a point as the decimal mark.
 */
#include "app/TypedMeasure.h"

#include <QRegularExpression>

#include <cmath>

namespace TypedMeasure {

double read(const QString& text)
{
    static const QRegularExpression number(QStringLiteral(R"(^\s*([-+]?(\d+[.,]?\d*|[.,]\d+)))"));
    const QRegularExpressionMatch match = number.match(text);
    if (!match.hasMatch())
        return 0.0;
    // A second mark ends the match: "1.234,5" reads 1.234.
    const double value = match.captured(1).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
    return std::isfinite(value) ? value : 0.0;
}

} // namespace TypedMeasure
