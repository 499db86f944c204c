#include "app/StartUp.h"

#include "app/App.h"
#include "app/DataFolders.h"
#include "app/DatabaseKey.h"
#include "app/DefaultAccount.h"
#include "app/FontInstaller.h"
#include "app/WorkWithProgress.h"
#include "platform/Dialogs.h"

namespace StartUp {

namespace {

// The oldest file the program upgrades is at version 3, so 13 steps reach the current version.
constexpr int MostUpgradeSteps = 13;

QString storedVersion(QelDatabase& database)
{
    std::optional<RecordSet> config = database.BuscarConfig(QStringLiteral("1"));
    return config ? config->Text(QStringLiteral("version_db")) : QString();
}

} // namespace

bool run(App& application)
{
    QString failure;
    // Every secret setting is taken out of the environment at once, whatever follows.
    const DefaultAccount::Setting account = DefaultAccount::takeFromEnvironment();
    application.x7 = DatabaseKey::build(&failure);
    if (application.x7.isEmpty()) {
        platform::dialogs().MsgBox(QStringLiteral("Error: ") + failure);
        return false;
    }

    // The fonts only serve printouts: without them the application still works.
    if (!FontInstaller::install(&failure))
        platform::dialogs().MsgBox(failure);

    // Choosing may move a large practice into the Drive folder.
    DataFolders::Choice folder;
    WorkWithProgress::run(QStringLiteral("Sanvora Solstra"), QStringLiteral("Preparando la carpeta de datos…"),
                          [&folder, &application] { folder = DataFolders::choose(application.x7); });
    if (folder.folder.isEmpty()) {
        platform::dialogs().MsgBox(QStringLiteral("Database not created. Error: ") + folder.error);
        return false;
    }
    application.Carpeta = folder.folder;

    // A database that cannot be opened is the one thing to say: which folder would have been
    // used no longer matters.
    const auto newAccount = [&account] { return DefaultAccount::hashed(account); };
    if (!application.QelDB.SQLite(application.Carpeta, application.x7, newAccount, &failure)) {
        platform::dialogs().MsgBox(failure);
        return false;
    }
    if (!folder.warning.isEmpty())
        platform::dialogs().MsgBox(folder.warning);
    application.Archivo = application.QelDB.FilePath();
    upgrade(application.QelDB);
    return true;
}

void upgrade(QelDatabase& database)
{
    for (int step = 0; step < MostUpgradeSteps; ++step) {
        const QString before = storedVersion(database);
        database.Update();
        if (storedVersion(database) == before)
            break;
    }
}

} // namespace StartUp
