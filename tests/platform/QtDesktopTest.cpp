#include "platform/QtDesktop.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The capture application is a program named by its absolute path or found on the search path;
// nothing else is started.
TEST(QtDesktopTest, LaunchesOnlyAnExecutableNamedByPathOrFoundOnThePath)
{
    QTemporaryDir folder;
    const QString notExecutable = QDir(folder.path()).filePath(QStringLiteral("captura"));
    QFile file(notExecutable);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    platform::QtDesktop desktop;
    for (const QString& refused : {QStringLiteral("../x"), QStringLiteral("bin/true"), QString(), notExecutable,
                                   folder.path(), QStringLiteral("no-existe-este-programa")})
        EXPECT_FALSE(desktop.launchApplication(refused)) << refused.toStdString();
    EXPECT_TRUE(desktop.launchApplication(QStringLiteral("true")));
    EXPECT_TRUE(desktop.launchApplication(QStringLiteral("/bin/true")));
}
