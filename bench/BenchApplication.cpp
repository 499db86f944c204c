#include "BenchApplication.h"

#include "app/App.h"

#include <sqlcipher/sqlite3.h>

namespace BenchApplication {

bool ensure()
{
    static int argc = 1;
    static char name[] = "solstra_bench";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) {
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        new App(argc, argv);
    }
    return qobject_cast<App*>(QCoreApplication::instance()) != nullptr;
}

void bindText(sqlite3_stmt* statement, int index, const QByteArray& text)
{
    sqlite3_bind_text(statement, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
}

} // namespace BenchApplication
