#include "TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QSettings>
#include <QStandardPaths>

TestEnvironment::TestEnvironment()
    : standardPathsTestMode_(QStandardPaths::isTestModeEnabled())
{
    // Test mode would move the standard paths to ~/.qttest, away from the home set up here.
    QStandardPaths::setTestModeEnabled(false);

    if (!root_.isValid()) {
        error_ = QStringLiteral("No temporary folder for the test's home: %1").arg(root_.errorString());
        return;
    }
    const QString home = homePath();
    const QStringList folders = {home, home + QStringLiteral("/Documents"), home + QStringLiteral("/Desktop"),
                                 home + QStringLiteral("/.config"), home + QStringLiteral("/.local/share"),
                                 home + QStringLiteral("/.cache"), temporaryPath()};
    for (const QString& folder : folders) {
        if (!makeFolder(folder))
            return;
    }

    // Without a user-dirs.dirs in XDG_CONFIG_HOME, Documents and Desktop are those of HOME.
    setVariable("HOME", home);
    setVariable("XDG_CONFIG_HOME", home + QStringLiteral("/.config"));
    setVariable("XDG_DATA_HOME", home + QStringLiteral("/.local/share"));
    setVariable("XDG_CACHE_HOME", home + QStringLiteral("/.cache"));
    setVariable("TMPDIR", temporaryPath());
    // No test reaches the machine's print server: one that prints starts its own.
    setVariable("CUPS_SERVER", home + QStringLiteral("/no-print-server"));
    // QSettings fixes its folder on first use in a process: each test keeps its settings at home.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, home + QStringLiteral("/.config"));
}

void TestEnvironment::forgetUsersSettings()
{
    for (const QString& variable : QProcessEnvironment::systemEnvironment().keys()) {
        if (variable.startsWith(QLatin1String("SANVORA_")) || variable.startsWith(QLatin1String("XDG_"))
            || variable.startsWith(QLatin1String("CUPS_")) || variable == QLatin1String("LPDEST")
            || variable == QLatin1String("PRINTER"))
            qunsetenv(variable.toLocal8Bit().constData());
    }
}

TestEnvironment::~TestEnvironment()
{
    for (auto variable = saved_.rbegin(); variable != saved_.rend(); ++variable) {
        if (variable->value)
            qputenv(variable->name.constData(), *variable->value);
        else
            qunsetenv(variable->name.constData());
    }
    QStandardPaths::setTestModeEnabled(standardPathsTestMode_);
}

QString TestEnvironment::homePath() const
{
    return root_.filePath(QStringLiteral("home"));
}

QString TestEnvironment::temporaryPath() const
{
    return root_.filePath(QStringLiteral("tmp"));
}

void TestEnvironment::setVariable(const char* name, const QString& value)
{
    SavedVariable saved{name, std::nullopt};
    if (qEnvironmentVariableIsSet(name))
        saved.value = qgetenv(name);
    saved_.push_back(std::move(saved));
    qputenv(name, QFile::encodeName(value));
}

bool TestEnvironment::makeFolder(const QString& path)
{
    if (QDir().mkpath(path))
        return true;
    error_ = QStringLiteral("Cannot create the test folder %1").arg(path);
    return false;
}
