/*
 * Builds LIKE patterns in which the only active wildcards are those prefix() and contains() add
 * around the escaped text.
 */
#include "database/LikePattern.h"

namespace LikePattern {

QString literal(QString text)
{
    // A cut between the halves of a surrogate pair would leave a broken character, so it then
    // falls at 299.
    if (text.size() > MaxLength)
        text.truncate(text.at(MaxLength - 1).isHighSurrogate() ? MaxLength - 1 : MaxLength);
    // Backslashes go first; later, this would double those put before "%" and "_".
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
