/*
 * Runs the start-up, then shows the login window, whose callback opens the main window; a failed
 * start-up ends the program with exit code 1.
 */
#include "app/App.h"
#include "app/Login.h"
#include "app/SessionEnd.h"
#include "app/StartUp.h"
#include "mainwindow/Panel.h"

#include <QPointer>

int main(int argc, char* argv[])
{
    App application(argc, argv);
    QPointer<Panel> panel;
    // Ended from outside before the main window is there, nothing was typed that needs it.
    const SessionEnd sessionEnd(application, [&panel] {
        // The main window may refuse to close, and its answer is passed on.
        if (panel)
            return panel->close();
        QApplication::closeAllWindows();
        QApplication::quit();
        return true;
    });
    if (!StartUp::run(application))
        return 1;

    QPointer<Login> login = new Login(application.QelDB, [&login, &panel](const SignedInUser&) {
        panel = new Panel;
        // Shown before the login closes, since Qt by default quits once the last window is closed.
        panel->show();
        if (login)
            login->close();
    });
    login->setAttribute(Qt::WA_DeleteOnClose);
    login->show();
    return application.exec();
}
