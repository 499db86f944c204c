#include "BenchApplication.h"

#include "app/App.h"

bool ensureApplication()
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
