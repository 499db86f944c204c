#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

// Whether a record counts as locked: the time from its creation to now, broken into years,
// months, days, hours, minutes and seconds, has an hours part other than 0.
namespace LockStatus {

// "GUARDADO BLOQUEADO" or the empty text; none when the difference cannot be computed.
std::optional<QString> labelText(const QDateTime& created, const QDateTime& now);

} // namespace LockStatus
