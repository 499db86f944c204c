#pragma once

#include <QSize>
#include <QString>

class QWidget;

// The frame every small window of the application shares: its name, its title, a white
// background, its design size, and deletion when the user closes it.
namespace SecondaryWindow {

void setUp(QWidget* window, const QString& objectName, const QString& title, const QSize& size);

} // namespace SecondaryWindow
