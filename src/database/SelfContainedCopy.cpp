#include "database/SelfContainedCopy.h"

#include "database/EngineMessage.h"
#include "database/KeyedFile.h"
#include "database/QuickCheck.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <cstdio>
#include <sqlcipher/sqlite3.h>

namespace SelfContainedCopy {

namespace {

// What a copy is written under until it is checked: the target's name and this, then six characters.
const QString WorkingSuffix = QStringLiteral(".partial-");

void removeWithCompanions(const QString& path)
{
    for (const QString& file : KeyedFile::companionPaths(path))
        QFile::remove(file);
}

// The working copies that earlier copies to `targetFile` left when they were cut short (the
// program killed, the machine stopped), with their journals: nothing else ever removes them.
// Only names this copy itself would have made: any other file of the folder is the user's.
void removeInterruptedCopies(const QString& targetFile)
{
    const QFileInfo target(targetFile);
    const QRegularExpression leftOver(QStringLiteral("^%1[A-Za-z0-9]{6}(-journal|-wal|-shm)?$")
                                          .arg(QRegularExpression::escape(target.fileName() + WorkingSuffix)));
    const QFileInfoList files = QDir(target.absolutePath()).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& file : files) {
        if (!file.isSymLink() && leftOver.match(file.fileName()).hasMatch())
            QFile::remove(file.absoluteFilePath());
    }
}

// What a failed call on the copy says. A full disk is said with the file the copy was to become,
// as the working name means nothing to the user; anything else keeps the engine's words.
QString failureOf(sqlite3* copy, int result, const QString& targetFile)
{
    if (EngineMessage::isDiskFull(copy, result))
        return EngineMessage::diskFull(targetFile);
    return QString::fromUtf8(sqlite3_errmsg(copy));
}

// The online copy takes the source's header, which names write-ahead mode; switching the copy
// to a rollback journal writes its last log pages back and leaves it in that mode.
bool leaveWriteAheadMode(sqlite3* copy, const QString& targetFile, QString* error)
{
    int result = sqlite3_exec(copy, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    if (result != SQLITE_OK) {
        *error = failureOf(copy, result, targetFile);
        return false;
    }
    sqlite3_stmt* statement = nullptr;
    result = sqlite3_prepare_v2(copy, "PRAGMA journal_mode = DELETE", -1, &statement, nullptr);
    if (result == SQLITE_OK)
        result = sqlite3_step(statement);
    const bool ok = result == SQLITE_ROW
        && qstricmp(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), "delete") == 0;
    if (!ok) {
        *error = EngineMessage::isDiskFull(copy, result)
            ? EngineMessage::diskFull(targetFile)
            : QStringLiteral("la copia no pudo dejar el modo de registro anticipado: ") + QString::fromUtf8(sqlite3_errmsg(copy));
    }
    sqlite3_finalize(statement);
    return ok;
}

// Pages copied at each step: a step holds the source's read lock, and a part of a large
// practice keeps the progress said often.
constexpr int PagesPerStep = 1024;

// Copies `source` into the working file `path`, which is to become `targetFile`.
bool copyInto(sqlite3* source, const QByteArray& key, const QString& path, const QString& targetFile, QString* error,
              const Progress& progress)
{
    int refusal = SQLITE_OK;
    sqlite3* copy = KeyedFile::open(path, key, KeyedFile::Mode::Create, error, &refusal);
    if (!copy) {
        if (refusal == SQLITE_FULL)
            *error = EngineMessage::diskFull(targetFile);
        return false;
    }
    sqlite3_backup* backup = sqlite3_backup_init(copy, "main", source, "main");
    int result = backup ? SQLITE_OK : sqlite3_errcode(copy);
    bool stopped = false;
    while (backup && result == SQLITE_OK && !stopped) {
        result = sqlite3_backup_step(backup, progress ? PagesPerStep : -1);
        const int total = sqlite3_backup_pagecount(backup);
        stopped = progress && (result == SQLITE_OK || result == SQLITE_DONE)
            && !progress(total - sqlite3_backup_remaining(backup), total);
    }
    const int finish = backup ? sqlite3_backup_finish(backup) : SQLITE_OK;
    bool ok = !stopped && result == SQLITE_DONE && finish == SQLITE_OK;
    if (stopped) {
        error->clear();
    } else if (!ok) {
        // A page of the practice that cannot be read ends the copy with a bare "logic error": the
        // engine's check of the practice says that it is damaged, and where.
        const std::optional<QString> damage = QuickCheck::damage(source);
        *error = damage ? EngineMessage::damaged(source, *damage)
                        : failureOf(copy, result == SQLITE_DONE ? finish : result, targetFile);
    }
    ok = ok && leaveWriteAheadMode(copy, targetFile, error);
    sqlite3_close_v2(copy);
    return ok;
}

} // namespace

bool write(sqlite3* source, const QByteArray& key, const QString& targetFile, QString* error, const Progress& progress)
{
    if (!QFileInfo::exists(targetFile)) {
        const QStringList strays = KeyedFile::existingCompanions(targetFile);
        if (!strays.isEmpty()) {
            *error = QStringLiteral("la carpeta contiene %1, que dejó otro archivo de base de datos. Elige otra carpeta.")
                         .arg(QFileInfo(strays.first()).fileName());
            return false;
        }
    }

    removeInterruptedCopies(targetFile);
    QTemporaryFile partial(targetFile + WorkingSuffix + QStringLiteral("XXXXXX"));
    if (!partial.open()) {
        *error = QStringLiteral("no se pudo crear la copia en la carpeta %1 (%2). Elige una carpeta en la que puedas escribir.")
                     .arg(QDir::toNativeSeparators(QFileInfo(targetFile).absolutePath()), partial.errorString());
        return false;
    }
    partial.setAutoRemove(false);
    const QString partialPath = partial.fileName();
    partial.close();

    bool ok = copyInto(source, key, partialPath, targetFile, error, progress) && KeyedFile::verifyCopy(partialPath, key, error);
    if (!ok) {
        removeWithCompanions(partialPath);
        return false;
    }
    // The file replaced takes its own log and shared memory with it: the copy must never be
    // read through them.
    for (const QString& companion : KeyedFile::existingCompanions(targetFile))
        QFile::remove(companion);
    if (!KeyedFile::existingCompanions(targetFile).isEmpty()
        || std::rename(QFile::encodeName(partialPath).constData(), QFile::encodeName(targetFile).constData()) != 0) {
        removeWithCompanions(partialPath);
        *error = QStringLiteral("no se pudo poner la copia en su lugar.");
        return false;
    }
    if (!KeyedFile::verifyCopy(targetFile, key, error)) {
        QFile::remove(targetFile);
        return false;
    }
    return true;
}

} // namespace SelfContainedCopy
