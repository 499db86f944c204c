#include "app/App.h"
#include "app/DataFolders.h"
#include "app/DatabaseKey.h"
#include "app/DefaultAccount.h"
#include "database/Respaldo.h"
#include "platform/Dialogs.h"

#include <QDir>

int main(int argc, char* argv[])
{
    App application(argc, argv);
    QString failure;
    application.x7 = DatabaseKey::build(&failure);
    if (application.x7.isEmpty()) {
        platform::dialogs().MsgBox(QStringLiteral("Error: ") + failure);
        return 1;
    }
    application.Carpeta = DataFolders::underDocuments();
    QDir().mkpath(application.Carpeta);
    if (!application.QelDB.SQLite(application.Carpeta, application.x7, &DefaultAccount::fromEnvironment, &failure)) {
        platform::dialogs().MsgBox(failure);
        return 1;
    }
    Respaldo::showShared(application.QelDB);
    return application.exec();
}
