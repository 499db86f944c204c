#include "history/BodyMeasures.h"

#include "app/TypedMeasure.h"

#include <cmath>

namespace {

// An empty result rather than "inf" or "nan" when the divisor is zero.
QString quotient(double dividend, double divisor, int decimals)
{
    if (divisor == 0.0)
        return {};
    const double value = dividend / divisor;
    return std::isfinite(value) ? BodyMeasures::formatNumber(value, decimals) : QString();
}

} // namespace

namespace BodyMeasures {

QString formatNumber(double value, int decimals)
{
    QString text = QString::number(value, 'f', decimals);
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    if (text == QStringLiteral("-0"))
        text = QStringLiteral("0");
    return text;
}

QString bodyMassIndex(const QString& weight, const QString& height)
{
    // Nobody is 3 cm tall: a height below 3 was typed in metres.
    const double typed = TypedMeasure::read(height);
    const double metres = typed < 3.0 ? typed : typed / 100.0;
    return quotient(TypedMeasure::read(weight), metres * metres, 2);
}

QString waistHipRatio(const QString& waist, const QString& hip, int decimals)
{
    return quotient(TypedMeasure::read(waist), TypedMeasure::read(hip), decimals);
}

} // namespace BodyMeasures
