#include "history/BodyMeasures.h"

#include <QRegularExpression>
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

double parseNumber(const QString& text)
{
    static const QRegularExpression number(QStringLiteral(R"(^\s*[-+]?(\d+\.?\d*|\.\d+))"));
    const QRegularExpressionMatch match = number.match(text);
    return match.hasMatch() ? match.captured(0).trimmed().toDouble() : 0.0;
}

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
    const double typed = parseNumber(height);
    const double metres = typed < 3.0 ? typed : typed / 100.0;
    return quotient(parseNumber(weight), metres * metres, 2);
}

QString waistHipRatio(const QString& waist, const QString& hip, int decimals)
{
    return quotient(parseNumber(waist), parseNumber(hip), decimals);
}

} // namespace BodyMeasures
