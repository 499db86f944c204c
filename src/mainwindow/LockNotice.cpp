/*
 * Shows a wrapped message centred near the bottom edge of its parent, placed anew for each text.
 */
#include "mainwindow/LockNotice.h"

namespace {

constexpr int Margin = 16;
constexpr int Width = 520;

} // namespace

LockNotice::LockNotice(QWidget* window)
    : QLabel(window)
{
    setObjectName(QStringLiteral("AvisoEspera"));
    setWordWrap(true);
    setAlignment(Qt::AlignCenter);
    setMargin(10);
    setStyleSheet(QStringLiteral("QLabel { background: #fff4c2; color: #3d3200; border: 1px solid #d9b600; border-radius: 6px; }"));
    hide();
}

void LockNotice::tell(const QString& text)
{
    if (text.isEmpty()) {
        hide();
        return;
    }
    setText(text);
    const QWidget* window = parentWidget();
    // A window 1000 wide gives a notice of 520 at x = 240; one 400 wide gives 368 at x = 16.
    const int width = std::min(Width, window->width() - 2 * Margin);
    const int height = heightForWidth(width);
    setGeometry((window->width() - width) / 2, window->height() - height - Margin, width, height);
    raise();
    show();
}
