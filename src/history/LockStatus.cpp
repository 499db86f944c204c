/*
 * Reduces a calendar difference to the lock label: exactly one day apart leaves an hours part of
 * 0, hence the empty text.
 */
#include "history/LockStatus.h"

#include "app/CalendarDifference.h"

namespace LockStatus {

std::optional<QString> labelText(const QDateTime& created, const QDateTime& now)
{
    const std::optional<CalendarDifference> difference = CalendarDifference::between(created, now);
    if (!difference)
        return std::nullopt;
    return difference->hours != 0 ? QStringLiteral("GUARDADO BLOQUEADO") : QString();
}

} // namespace LockStatus
