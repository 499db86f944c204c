#pragma once

#include "app/TerminationSignals.h"

#include <QObject>

#include <functional>

class QGuiApplication;
class QSessionManager;

// The ways the session ends without the user closing the window — SIGTERM, SIGHUP and SIGINT,
// the session manager's request to save at logout, the display going away — end it as closing
// the main window does: `closeTheWindow` stores every page and window and closes the practice,
// or says why not and answers false, the session going on (a logout is then cancelled).
class SessionEnd : public QObject {
    Q_OBJECT
public:
    SessionEnd(QGuiApplication& application, std::function<bool()> closeTheWindow);

private:
    bool end();
    void commitData(QSessionManager& manager);
    void displayLost();

    TerminationSignals m_signals;
    std::function<bool()> m_closeTheWindow;
    bool m_ending = false; // a close under way answers for requests that arrive meanwhile
};
