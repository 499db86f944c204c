#pragma once

#include "app/Pictures.h"

#include <QPixmap>
#include <QSize>

// The application's logo sizes the layouts' text boxes; the build supplies it. A test that tries
// another shape puts a picture of that shape in its place while it lives, as another build would
// have it.
class ReplacedLogo {
public:
    explicit ReplacedLogo(QSize size)
        : m_saved(logo())
    {
        QPixmap replacement(size);
        replacement.fill(Qt::darkCyan);
        logo() = replacement;
    }
    ~ReplacedLogo() { logo() = m_saved; }
    ReplacedLogo(const ReplacedLogo&) = delete;
    ReplacedLogo& operator=(const ReplacedLogo&) = delete;

private:
    // The loaded picture is one cached object that every caller shares.
    static QPixmap& logo() { return const_cast<QPixmap&>(Pictures::logo()); }

    QPixmap m_saved;
};
