#include "app/SessionEnd.h"

#include "app/LostDisplay.h"
#include "platform/UnattendedDialogs.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QSessionManager>

#include <memory>
#include <utility>

SessionEnd::SessionEnd(QGuiApplication& application, std::function<bool()> closeTheWindow)
    : m_closeTheWindow(std::move(closeTheWindow))
{
    connect(&m_signals, &TerminationSignals::received, this, [this] { end(); });
    connect(&application, &QGuiApplication::commitDataRequest, this, &SessionEnd::commitData);
    LostDisplay::install([this] { displayLost(); });
}

bool SessionEnd::end()
{
    if (m_ending)
        return false;
    m_ending = true;
    const bool closed = m_closeTheWindow();
    m_ending = false;
    return closed;
}

void SessionEnd::commitData(QSessionManager& manager)
{
    // What a refused store says needs the user: the session manager must allow it.
    manager.allowsInteraction();
    if (!end())
        manager.cancel();
}

// The process ends as soon as this returns. Until then nothing may wait on the display: the
// application is told to quit, so that every wait the close makes returns at once (the writer
// still finishing what it holds), and nobody is asked anything.
void SessionEnd::displayLost()
{
    QCoreApplication::exit(1);
    platform::installDialogs(std::make_unique<platform::UnattendedDialogs>());
    end();
}
