#include "app/App.h"
#include "app/Login.h"
#include "app/StartUp.h"
#include "mainwindow/Panel.h"

#include <QPointer>

int main(int argc, char* argv[])
{
    App application(argc, argv);
    if (!StartUp::run(application))
        return 1;

    QPointer<Login> login = new Login(application.QelDB, [&login](const SignedInUser&) {
        auto* panel = new Panel;
        panel->show();
        if (login)
            login->close();
    });
    login->setAttribute(Qt::WA_DeleteOnClose);
    login->show();
    return application.exec();
}
