/*
 * Checks that a test environment redirects the home folder only while it exists, and that the test
 * program starts without settings from the user's shell.
 */
#include "TestEnvironment.h"
#include "QtTestPrinters.h"

#include <QDir>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <optional>

namespace {

// Tells an unset variable (nullopt) from one set to an empty text, which qgetenv alone returns
// alike.
std::optional<QByteArray> variable(const char* name)
{
    return qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt;
}

TEST(TestEnvironmentTest, LeavesNothingBehindForTheNextTest)
{
    const char* const names[] = {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "TMPDIR"};
    std::vector<std::optional<QByteArray>> before;
    for (const char* name : names)
        before.push_back(variable(name));

    QString home;
    {
        // The inner scope ends the environment's life before the variables are compared; the
        // home's path is copied out first.
        const TestEnvironment environment;
        ASSERT_EQ(environment.errorString(), QString());
        home = environment.homePath();
        EXPECT_EQ(QDir::homePath(), home);
    }

    for (std::size_t i = 0; i < std::size(names); ++i)
        EXPECT_EQ(variable(names[i]), before[i]) << names[i];
    // The temporary home is deleted too, not only forgotten.
    EXPECT_FALSE(QDir(home).exists());
}

// Whatever the shell that runs the tests holds (a key setting, the user's folders), a test
// program starts without it.
TEST(TestEnvironmentTest, NoSettingOfTheUsersShellReachesATest)
{
    for (const QString& name : QProcessEnvironment::systemEnvironment().keys()) {
        EXPECT_FALSE(name.startsWith(QLatin1String("SANVORA_"))) << name.toStdString();
        EXPECT_FALSE(name.startsWith(QLatin1String("XDG_"))) << name.toStdString();
    }
}

} // namespace
