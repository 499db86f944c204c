#include "database/LikePattern.h"

namespace LikePattern {

QString literal(QString text)
{
    text.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    text.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    text.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return text;
}

QString prefix(const QString& text)
{
    return literal(text) + QLatin1Char('%');
}

QString contains(const QString& text)
{
    return QLatin1Char('%') + literal(text) + QLatin1Char('%');
}

} // namespace LikePattern
