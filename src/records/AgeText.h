#pragma once

#include <QDateTime>
#include <QString>

// The age printed in the custom record's header: "Y años M meses D días " from a birth date
// written day/month/year ("-" also separates). A text that names no calendar date, or a date
// after `now`, gives an empty age.
namespace AgeText {

QString Edad(const QString& nacimiento, const QDateTime& now);

} // namespace AgeText
