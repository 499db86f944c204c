/*
 * Gives the window benchmarks one application object and one encrypted practice file opened twice.
 * ready() must succeed first, since createPractice uses app(); that opens the file through the
 * application and then, with the same key, through openBare().
 */
#include "BenchApplication.h"

#include "app/App.h"
#include "database/KeyedFile.h"

#include <sqlcipher/sqlite3.h>

namespace BenchApplication {

QByteArray key()
{
    return QByteArray::fromBase64("gvUB7g4v8ifDi+AKq2Pz");
}

bool ready()
{
    // Static because Qt keeps referring to argc and argv for as long as the application object
    // lives.
    static int argc = 1;
    static char name[] = "solstra_bench";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) {
        // Must happen before App is constructed; a platform already chosen in the environment is
        // kept.
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        new App(argc, argv);
    }
    return qobject_cast<App*>(QCoreApplication::instance()) != nullptr;
}

void closeDatabase()
{
    if (auto* application = qobject_cast<App*>(QCoreApplication::instance()))
        application->QelDB.Close();
}

sqlite3* createPractice(const QString& folder)
{
    QString failure;
    const auto account = [] { return CreationSchema::DefaultAccount{QStringLiteral("admin"), QStringLiteral("x")}; };
    if (!app().QelDB.SQLite(folder, key(), account, &failure))
        qFatal("%s", qPrintable(failure));
    return openBare();
}

sqlite3* openBare()
{
    QString failure;
    sqlite3* bare = KeyedFile::open(app().QelDB.FilePath(), key(), KeyedFile::Mode::OpenExisting, &failure);
    if (!bare)
        qFatal("%s", qPrintable(failure));
    sqlite3_exec(bare, KeyedFile::PageCache, nullptr, nullptr, nullptr);
    return bare;
}

} // namespace BenchApplication
