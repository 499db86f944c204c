#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <optional>
#include <vector>

// A fresh user for one test: HOME, the XDG base folders and TMPDIR point into a temporary
// folder, so Documents, Desktop, the application data and the private temporary folder all
// lie inside it; CUPS_SERVER points at no print server. Destroying the object restores the environment and removes the folder.
class TestEnvironment {
public:
    TestEnvironment();
    ~TestEnvironment();

    // Removes from the process every setting of the user's shell that the application, Qt or the
    // print system's client reads (SANVORA_*, XDG_*, CUPS_*, LPDEST, PRINTER), so no test depends
    // on who runs it. Called by the shared main before anything reads the environment.
    static void forgetUsersSettings();

    TestEnvironment(const TestEnvironment&) = delete;
    TestEnvironment& operator=(const TestEnvironment&) = delete;

    // Empty when the environment is in place, else what failed.
    const QString& errorString() const { return error_; }

    QString homePath() const;
    QString temporaryPath() const;

private:
    struct SavedVariable {
        QByteArray name;
        std::optional<QByteArray> value;
    };

    void setVariable(const char* name, const QString& value);
    bool makeFolder(const QString& path);

    QTemporaryDir root_;
    std::vector<SavedVariable> saved_;
    bool standardPathsTestMode_;
    QString error_;
};
