#include "mainwindow/Panel.h"

#include "app/App.h"

#include <QCloseEvent>
#include <QStackedWidget>

Panel::Panel(QWidget* parent)
    : QMainWindow(parent)
    , m_pages(new QStackedWidget(this))
{
    setObjectName(QStringLiteral("Panel"));
    setWindowTitle(QStringLiteral("Sanvora Solstra"));
    setAttribute(Qt::WA_DeleteOnClose);
    m_pages->setObjectName(QStringLiteral("PagePanelInicio"));
    for (int page = 0; page < PageCount; ++page)
        m_pages->addWidget(new QWidget(m_pages));
    setCentralWidget(m_pages);
    resize(1238, 714);
}

// Closing the main window ends the session: the database closes and the application quits.
void Panel::closeEvent(QCloseEvent* event)
{
    app().QelDB.Close();
    event->accept();
    QApplication::quit();
}
