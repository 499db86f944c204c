#pragma once

#include <QLocale>

class QCoreApplication;

// The interface speaks Spanish: Qt's own buttons and dialogs through Qt's Spanish translation,
// and the names of months and days in the date widgets through a Spanish locale. Numbers keep
// the C locale's form (a point before the decimals, no grouping), and stored dates keep their
// fixed formats, which never depend on the locale.
namespace SpanishInterface {

QLocale locale();

// Installs the translation into `application` and makes locale() the default. A missing
// translation leaves Qt's own texts in English and is written to the system log.
void install(QCoreApplication& application);

} // namespace SpanishInterface
