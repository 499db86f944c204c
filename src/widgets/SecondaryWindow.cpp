#include "widgets/SecondaryWindow.h"

#include <QWidget>

namespace SecondaryWindow {

void setUp(QWidget* window, const QString& objectName, const QString& title, const QSize& size)
{
    window->setObjectName(objectName);
    window->setWindowTitle(title);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setAutoFillBackground(true);
    window->setPalette(QPalette(Qt::white));
    window->resize(size);
}

} // namespace SecondaryWindow
