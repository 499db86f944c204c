#pragma once

#include <QLocale>

// While it lives, the default locale is an English system's; the one before comes back after.
class EnglishSystem {
public:
    EnglishSystem() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    ~EnglishSystem() { QLocale::setDefault(previous_); }
    EnglishSystem(const EnglishSystem&) = delete;
    EnglishSystem& operator=(const EnglishSystem&) = delete;

private:
    QLocale previous_;
};
