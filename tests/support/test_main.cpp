// The main of every test executable: the application object exists before the first test, on
// the offscreen platform unless the caller chose another, so widget tests run without a display,
// and in an environment free of the settings of the shell that started it.

#include "BackgroundWork.h"
#include "TestEnvironment.h"
#include "app/App.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// The offscreen platform's own screen is 800 × 600, smaller than any the application is made
// for: the tests' screen is a common laptop's, 1366 × 768, for the programs the tests start too.
// A platform chosen with its own options keeps them. Returns the screen's description, to be
// removed once the tests are done.
QString useLaptopScreen()
{
    if (qgetenv("QT_QPA_PLATFORM") != "offscreen")
        return QString();
    const QString description
        = QDir(QDir::tempPath()).filePath(QStringLiteral("solstra-test-screen-%1.json").arg(QCoreApplication::applicationPid()));
    QFile file(description);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QString();
    file.write(R"({"screens": [{"name": "laptop", "x": 0, "y": 0, "width": 1366, "height": 768, "logicalDpi": 96}]})");
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(description));
    return description;
}

} // namespace

int main(int argc, char** argv)
{
    if (BackgroundWork::listed(argc, argv))
        return 0;
    TestEnvironment::forgetUsersSettings();
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QString screen = useLaptopScreen();
    App application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const int failed = RUN_ALL_TESTS();
    if (!screen.isEmpty())
        QFile::remove(screen);
    return failed;
}
