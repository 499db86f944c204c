/*
 * Opens and creates practice databases and compares what is left on disk with what was there
 * before, since a refused open must not alter what it found. The fixture supplies an open database
 * in its own data folder; a test that reads that file's bytes or opens it again closes it first.
 * SQLite() then gets a folder, a key, a source for the first account and a string for the failure
 * text, and the test checks the message, IsOpen() and the files. Bytes are compared, and not just
 * rows, because an engine can rewrite a header or a log without touching a row.
 */
#include "DatabaseTest.h"
#include "UntidyFiles.h"

#include "database/KeyedFile.h"
#include "database/QelDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sqlcipher/sqlite3.h>
#include <sys/stat.h>

using UntidyFiles::contentsOf;

// Adds what these tests need to look underneath QelDatabase: the path of its file, and the
// indexes, which can be listed and removed to imitate a file that lacks them.
class OpenDatabaseTest : public DatabaseTest {
protected:
    QString databaseFile() const { return QDir(dataFolder()).filePath(QelDatabase::FileName); }
    // The names of the indexes the file holds (not those of the keys).
    QStringList indexes()
    {
        // SQLite makes indexes of its own for PRIMARY KEY and UNIQUE and stores no SQL for them.
        // The IS NOT NULL condition leaves them out, as DROP INDEX would refuse them.
        QStringList names;
        // A failed query gives an empty optional, so the loop ends at once and the list is empty,
        // just as for a file without indexes.
        for (std::optional<RecordSet> rows = database().SQLSelect(
                 QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL"));
             rows && !rows->AfterLastRow(); rows->MoveNext())
            names << rows->Text(QStringLiteral("name"));
        return names;
    }
    // The names are collected in full before the first DROP, so the schema is not changed while a
    // record set is still reading it.
    void dropEveryIndex()
    {
        for (const QString& index : indexes())
            execute(QStringLiteral("DROP INDEX %1").arg(index));
    }
};

// The settings are read through the open connection, the encryption from the closed file, because
// the connection shows decrypted rows either way.
TEST_F(OpenDatabaseTest, NewDatabaseIsEncryptedInWalModeAtVersion16)
{
    EXPECT_EQ(database().FilePath(), databaseFile());
    EXPECT_EQ(scalar(QStringLiteral("SELECT version_db AS value FROM config WHERE ID = 1")), QStringLiteral("16"));
    {
        // The inner block ends the record set before Close(), so nothing is still reading through
        // the connection when it is closed.
        std::optional<RecordSet> journal = database().SQLSelect(QStringLiteral("PRAGMA journal_mode"));
        ASSERT_TRUE(journal);
        EXPECT_EQ(journal->Text(QStringLiteral("journal_mode")), QStringLiteral("wal"));
    }

    database().Close();
    // In WAL mode the latest writes may be only in the log; closing the last connection moves them
    // into the database file. Read earlier, these bytes could miss part of the content.
    const QByteArray raw = contentsOf(databaseFile());
    // An unencrypted SQLite file begins with this text. The two checks after it look past the
    // header, for content that would be readable in plain pages.
    EXPECT_FALSE(raw.startsWith("SQLite format 3"));
    EXPECT_FALSE(raw.contains("REC0012"));
    EXPECT_FALSE(raw.contains("Google Drive"));
    // The exact list also rules out a -wal or -shm file and the .creating file that a new database
    // is written to first.
    EXPECT_EQ(QDir(dataFolder()).entryList(QDir::Files), QStringList{QelDatabase::FileName})
        << "nothing of the creation is left beside the database";
}

TEST_F(OpenDatabaseTest, ReopensWithItsKeyAndKeepsItsRows)
{
    execute(QStringLiteral("INSERT INTO paciente (paciente_ID, paciente_nombre) VALUES (?, ?)"),
            {7, QStringLiteral("Lucía")});
    database().Close();

    // A second object is used, so the row can only come from the file and not from anything the
    // first object still holds.
    QelDatabase again;
    QString failure;
    // The account source may be empty when the file exists; the tests in which a file could be
    // created pass one.
    ASSERT_TRUE(again.SQLite(dataFolder(), testKey(), {}, &failure)) << failure.toStdString();
    std::optional<RecordSet> patient = again.IDPacientes(QStringLiteral("7"));
    // A missing record set means the query failed, one past its last row means no match. Both are
    // ruled out before the name is read.
    ASSERT_TRUE(patient && !patient->AfterLastRow());
    EXPECT_EQ(patient->Text(QStringLiteral("paciente_nombre")), QStringLiteral("Lucía"));
}

TEST_F(OpenDatabaseTest, FailuresReportTheirMessageAndChangeNothing)
{
    // Closed first, so that the bytes kept for comparison include what was still in the log.
    database().Close();
    const QByteArray stored = contentsOf(databaseFile());
    const QString notDatabaseFolder = QDir(homePath()).filePath(QStringLiteral("garbage"));
    QDir().mkpath(notDatabaseFolder);
    {
        // The block's end closes the QFile and flushes its bytes before SQLite() looks at the
        // file.
        QFile garbage(QDir(notDatabaseFolder).filePath(QelDatabase::FileName));
        ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
        garbage.write(QByteArray(4096, 'x'));
    }
    // The folder is only named, not made: opening must not create the data folder, which the last
    // check confirms.
    const QString missingFolder = QDir(homePath()).filePath(QStringLiteral("missing"));

    // Messages are compared by their beginning. For the missing folder just the fixed prefix is
    // pinned, and the cause that follows is left open.
    struct Case {
        const char* name;
        QString folder;
        QByteArray key;
        QString expectedStart;
    };
    const Case cases[] = {
        {"wrong key", dataFolder(), QByteArrayLiteral("not the key"),
         QStringLiteral("Error: el archivo %1 no es una base de datos de la práctica o se creó con otra clave; se dejó como estaba.")
             .arg(databaseFile())},
        {"not a database", notDatabaseFolder, testKey(),
         QStringLiteral("Error: el archivo %1/Solstra2.sqlite no es una base de datos de la práctica").arg(notDatabaseFolder)},
        {"missing folder", missingFolder, testKey(), QStringLiteral("Database not created. Error: ")},
    };
    for (const Case& c : cases) {
        // A new object and string for each case, so neither the state nor the message can come
        // from the case before.
        QelDatabase attempt;
        QString failure;
        // A usable account is passed, so a refusal comes from the folder or the key and not from
        // the lack of an account.
        EXPECT_FALSE(attempt.SQLite(c.folder, c.key, &testAccount, &failure)) << c.name;
        EXPECT_TRUE(failure.startsWith(c.expectedStart)) << c.name << ": " << failure.toStdString();
        EXPECT_FALSE(attempt.IsOpen()) << c.name;
    }
    EXPECT_EQ(contentsOf(databaseFile()), stored);
    EXPECT_EQ(contentsOf(QDir(notDatabaseFolder).filePath(QelDatabase::FileName)), QByteArray(4096, 'x'));
    EXPECT_FALSE(QFileInfo::exists(missingFolder));
}

// Two creations fail at different points, one over the account and one over the file, and neither
// may leave a file under the database's name.
TEST_F(OpenDatabaseTest, FailedCreationLeavesNoFile)
{
    const QString folder = QDir(homePath()).filePath(QStringLiteral("fresh"));
    ASSERT_TRUE(QDir().mkpath(folder));

    // The account cannot be stored safely: nothing is created.
    QelDatabase withoutHash;
    QString failure;
    EXPECT_FALSE(withoutHash.SQLite(folder, testKey(), [] { return CreationSchema::DefaultAccount{QStringLiteral("admin"), {}}; },
                                    &failure));
    EXPECT_TRUE(failure.startsWith(QStringLiteral("Database not created. Error: "))) << failure.toStdString();
    EXPECT_TRUE(QDir(folder).isEmpty());

    // The engine cannot write the new file (its working name is taken by a folder).
    ASSERT_TRUE(QDir(folder).mkdir(QelDatabase::FileName + QStringLiteral(".creating")));
    // A folder cannot be opened as a file whoever runs the test, so this failure does not depend
    // on permissions, which an administrator could bypass.
    QelDatabase blocked;
    EXPECT_FALSE(blocked.SQLite(folder, testKey(), &testAccount, &failure));
    EXPECT_TRUE(failure.startsWith(QStringLiteral("Database not created. Error: "))) << failure.toStdString();
    // The final name must stay free: a half-made file there would be met as an existing database
    // at the next attempt, and such files are refused, not replaced.
    EXPECT_FALSE(QFileInfo::exists(QDir(folder).filePath(QelDatabase::FileName)));
}

TEST_F(OpenDatabaseTest, OnePatientsRecordsAreFoundThroughAnIndex)
{
    // A file written without the indexes gets them when it is opened.
    EXPECT_EQ(indexes().size(), CreationSchema::lookupIndexes().size());
    dropEveryIndex();
    database().Close();
    QString failure;
    ASSERT_TRUE(database().SQLite(dataFolder(), testKey(), {}, &failure)) << failure.toStdString();

    // The plan depends on the schema and the statement, so no note of patient 5 is needed. Its
    // detail column names the index used for the first step.
    std::optional<RecordSet> plan = database().SQLSelect(
        QStringLiteral("EXPLAIN QUERY PLAN SELECT * FROM ne WHERE paciente_ID=? ORDER BY ne_fecha DESC"), {QStringLiteral("5")});
    ASSERT_TRUE(plan);
    EXPECT_TRUE(plan->Text(QStringLiteral("detail")).contains(QStringLiteral("USING INDEX ne_paciente_ID")))
        << plan->Text(QStringLiteral("detail")).toStdString();
    // The expected number comes from lookupIndexes(), so this test needs no change when an index
    // is added to that list.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) AS value FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL")),
              QString::number(CreationSchema::lookupIndexes().size()));
}

TEST_F(OpenDatabaseTest, AFileThatCannotTakeEveryIndexGetsNoneAndIsNotOpened)
{
    // The indexes go first because tables and indexes share one set of names in SQLite: while the
    // index ne_dia exists, no table can take its name.
    dropEveryIndex();
    // A table holds the name of the index added last.
    execute(QStringLiteral("CREATE TABLE ne_dia (dia TEXT)"));
    database().Close();

    QString failure;
    EXPECT_FALSE(database().SQLite(dataFolder(), testKey(), {}, &failure));
    EXPECT_TRUE(failure.startsWith(QStringLiteral("Error: ")) && failure.contains(QStringLiteral("ne_dia")))
        << failure.toStdString();
    // The refused file is examined through KeyedFile, since QelDatabase would try to add the
    // indexes again and refuse it again.
    sqlite3* file = KeyedFile::open(databaseFile(), testKey(), KeyedFile::Mode::OpenExisting, &failure);
    ASSERT_TRUE(file) << failure.toStdString();
    sqlite3_stmt* count = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(file, "SELECT count(*) FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL",
                                 -1, &count, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(count), SQLITE_ROW);
    // Were each index committed by itself, the count here would be lookupIndexes().size() - 1, as
    // only the last one clashes.
    EXPECT_EQ(sqlite3_column_int(count, 0), 0) << "the indexes added before the failure went back with it";
    // Finalized before the close, because sqlite3_close_v2 keeps a connection alive while one of
    // its statements remains.
    sqlite3_finalize(count);
    sqlite3_close_v2(file);
}

TEST_F(OpenDatabaseTest, WrongKeyLeavesTheFileAndItsPendingLogAsTheyWere)
{
    const QString folder = QDir(homePath()).filePath(QStringLiteral("crashed"));
    UntidyFiles::databaseWithPendingLog(folder, testKey(), QStringLiteral("Lucía"));
    const QString file = QDir(folder).filePath(QelDatabase::FileName);
    // Maps each path to its bytes. The empty suffix stands for the database file itself.
    QMap<QString, QByteArray> before;
    for (const char* suffix : {"", "-wal", "-shm"})
        before[file + QLatin1String(suffix)] = contentsOf(file + QLatin1String(suffix));
    // Guards the test itself: with an empty log, the comparison below would prove nothing about
    // pending rows.
    ASSERT_FALSE(before[file + QStringLiteral("-wal")].isEmpty());

    QelDatabase attempt;
    QString failure;
    EXPECT_FALSE(attempt.SQLite(folder, QByteArrayLiteral("not the key"), {}, &failure));
    EXPECT_TRUE(failure.startsWith(QStringLiteral("Error: el archivo %1 no es una base de datos de la práctica").arg(file)))
        << failure.toStdString();
    // Normally the last connection to close folds the log into the database and deletes it, so
    // even a failed attempt could lose pending rows. That is why all three files are compared.
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        EXPECT_EQ(contentsOf(it.key()), it.value()) << it.key().toStdString() << " changed";

    // The log was kept whole: the right key still finds what only the log holds.
    ASSERT_TRUE(attempt.SQLite(folder, testKey(), {}, &failure)) << failure.toStdString();
    // The object that was refused has been opened again with the right key, so a failure does not
    // spoil it for a later attempt.
    std::optional<RecordSet> patient = attempt.IDPacientes(QStringLiteral("1"));
    ASSERT_TRUE(patient && !patient->AfterLastRow());
    EXPECT_EQ(patient->Text(QStringLiteral("paciente_nombre")), QStringLiteral("Lucía"));
}

TEST_F(OpenDatabaseTest, EmptyOrUnusableFilesAreReportedAndNeverReplaced)
{
    const QString emptyFolder = QDir(homePath()).filePath(QStringLiteral("synced"));
    ASSERT_TRUE(QDir().mkpath(emptyFolder));
    const QString emptyFile = QDir(emptyFolder).filePath(QelDatabase::FileName);
    {
        // Opening for writing is enough to make a file of length zero. SQLite itself takes such a
        // file for a new database and would fill it, so it has to be refused explicitly.
        QFile empty(emptyFile);
        ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    }
    const QString strayFolder = QDir(homePath()).filePath(QStringLiteral("stray"));
    ASSERT_TRUE(QDir().mkpath(strayFolder));
    // SQLite looks for a log under the database's name plus -wal, so a database created here would
    // find a log that belongs to another file.
    const QString strayLog = QDir(strayFolder).filePath(QelDatabase::FileName + QStringLiteral("-wal"));
    UntidyFiles::logOfAnotherDatabase(strayLog, testKey());
    const QByteArray strayBytes = contentsOf(strayLog);

    struct Case {
        const char* name;
        QString folder;
        QString expected;
        QStringList filesAfter;
    };
    // The first message begins with Error because a file exists and is refused. The second begins
    // with Database not created because there is none, and it is the creation that is refused.
    const Case cases[] = {
        {"empty file", emptyFolder,
         QStringLiteral("Error: el archivo de la base de datos %1 está vacío o dañado; se dejó como estaba. Para seguir, pon una "
                        "copia de seguridad en su lugar con el nombre Solstra2.sqlite y vuelve a abrir la aplicación.")
             .arg(emptyFile),
         {QelDatabase::FileName}},
        {"log without its database", strayFolder,
         QStringLiteral("Database not created. Error: la carpeta de datos contiene %1, que dejó otro archivo de base de datos; se "
                        "dejó como estaba. Muévelo a otra carpeta y vuelve a abrir la aplicación.")
             .arg(strayLog),
         {QelDatabase::FileName + QStringLiteral("-wal")}},
    };
    for (const Case& c : cases) {
        QelDatabase attempt;
        QString failure;
        EXPECT_FALSE(attempt.SQLite(c.folder, testKey(), &testAccount, &failure)) << c.name;
        EXPECT_EQ(failure, c.expected) << c.name;
        EXPECT_FALSE(attempt.IsOpen()) << c.name;
        // The full listing shows that no new database, log or work file appeared beside what was
        // found.
        EXPECT_EQ(QDir(c.folder).entryList(QDir::Files), c.filesAfter) << c.name;
    }
    EXPECT_EQ(QFileInfo(emptyFile).size(), 0);
    EXPECT_EQ(contentsOf(strayLog), strayBytes);
}

TEST_F(OpenDatabaseTest, ASettingsTableWithoutTheCaptureApplicationGetsItsColumn)
{
    // CREATE TABLE AS copies just the columns it names, so the rebuilt config has its row but no
    // patch_app column.
    execute(QStringLiteral("CREATE TABLE config_old AS SELECT ID, version_db, dialogo_impresion FROM config"));
    execute(QStringLiteral("DROP TABLE config"));
    execute(QStringLiteral("ALTER TABLE config_old RENAME TO config"));
    database().Close();
    QString failure;
    ASSERT_TRUE(database().SQLite(dataFolder(), testKey(), {}, &failure)) << failure.toStdString();

    // This statement fails if the column was not added on opening. The dialogo_impresion check
    // then shows that the row was kept and not written anew.
    execute(QStringLiteral("UPDATE config SET patch_app = 'captura' WHERE ID = 1"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT patch_app AS value FROM config WHERE ID = 1")), QStringLiteral("captura"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT dialogo_impresion AS value FROM config WHERE ID = 1")), QStringLiteral("True"));
}

// What the practice's name holds may be something else: a file of another program made with the
// same key, or a folder. It is said with its path and left exactly as found: its bytes, its mode,
// its journal, and nothing laid beside it.
TEST_F(OpenDatabaseTest, WhatIsNotAPracticeIsReportedAndLeftAsItIs)
{
    const QString otherFolder = QDir(homePath()).filePath(QStringLiteral("other"));
    ASSERT_TRUE(QDir().mkpath(otherFolder));
    const QString otherFile = QDir(otherFolder).filePath(QelDatabase::FileName);
    {
        QString error;
        // Made through KeyedFile with the right key, so the file can be decrypted and is refused
        // for its content: its only table is recetario.
        sqlite3* other = KeyedFile::open(otherFile, testKey(), KeyedFile::Mode::Create, &error);
        ASSERT_TRUE(other) << error.toStdString();
        ASSERT_EQ(sqlite3_exec(other, "CREATE TABLE recetario (nombre TEXT); INSERT INTO recetario VALUES ('pan')",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close_v2(other);
    }
    // The mode is set outright, so the test does not depend on the process's umask. An open that
    // narrowed the file to its owner would clear the two read bits checked at the end.
    ASSERT_EQ(chmod(QFile::encodeName(otherFile).constData(), 0644), 0);
    const QByteArray otherBytes = contentsOf(otherFile);

    const QString folderFolder = QDir(homePath()).filePath(QStringLiteral("folder"));
    const QString folderFile = QDir(folderFolder).filePath(QelDatabase::FileName);
    // mkpath makes the last part of the path a folder too, so a folder now bears the database's
    // name.
    ASSERT_TRUE(QDir().mkpath(folderFile));

    struct Case {
        const char* name;
        QString folder;
        QString expected;
    };
    const Case cases[] = {
        {"another program's file", otherFolder,
         QStringLiteral("Error: el archivo %1 no es una base de datos de la práctica; se dejó como estaba. Para seguir, pon una "
                        "copia de seguridad en su lugar con el nombre Solstra2.sqlite y vuelve a abrir la aplicación.")
             .arg(otherFile)},
        {"a folder", folderFolder,
         QStringLiteral("Error: %1 no es un archivo de base de datos sino una carpeta u otro tipo de elemento; se dejó como "
                        "estaba. Muévelo a otro lugar o cámbiale el nombre, y vuelve a abrir la aplicación.")
             .arg(folderFile)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QelDatabase attempt;
        QString failure;
        EXPECT_FALSE(attempt.SQLite(c.folder, testKey(), &testAccount, &failure));
        EXPECT_EQ(failure, c.expected);
        EXPECT_FALSE(attempt.IsOpen());
        // Folders and hidden entries are listed as well, since one of the cases is a folder and a
        // leftover could be hidden.
        EXPECT_EQ(QDir(c.folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList{QelDatabase::FileName});
    }
    EXPECT_EQ(contentsOf(otherFile), otherBytes) << "its journal mode is in its header";
    EXPECT_EQ(QFileInfo(otherFile).permissions() & (QFile::ReadOther | QFile::ReadGroup),
              QFile::ReadOther | QFile::ReadGroup);
    EXPECT_TRUE(QFileInfo(folderFile).isDir());
}
