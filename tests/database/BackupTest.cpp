/*
 * Exercises making a backup of the encrypted practice database, both by calling Backup() directly
 * and by driving the Respaldo window as a user would. The fixture stores one patient with a photo
 * of known size, so a copy can be judged by opening it again with the practice key and reading
 * that row back. Window tests queue the file chooser's answers first, then press the button and
 * wait for the outcome, and last compare the messages shown. Failure and cancel cases also list
 * the target's folder and compare bytes, to show that an older copy is intact and no working file
 * stays beside it.
 */
#include "BackgroundWork.h"
#include "DatabaseTest.h"
#include "FullDisk.h"
#include "UntidyFiles.h"

#include "database/KeyedFile.h"
#include "database/Respaldo.h"

#include <QDir>
#include <functional>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <sqlcipher/sqlite3.h>

// Each test starts from a practice holding the single patient Ana. Helpers that check a copy go
// through a second QelDatabase, so what they read comes from the file and not from the connection
// under test.
class BackupTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // A fatal assertion in the base SetUp() only returns from that function, so this check
        // keeps the insert from running on a database that did not open.
        if (HasFatalFailure())
            return;
        // The 3000 bytes come back as the number in "Ana:3000", which lets one string prove that
        // both the text and the blob reached the copy.
        execute(QStringLiteral("INSERT INTO paciente (paciente_ID, paciente_nombre, foto) VALUES (1, 'Ana', ?)"),
                {QByteArray(3000, '\x07')});
    }

    // The file name matters: patientsIn() is given only a folder, so the copy must bear the name
    // that QelDatabase looks for there.
    QString backupPath() const { return QDir(homePath()).filePath(QStringLiteral("Desktop/Solstra2.sqlite")); }

    // Presses the window's backup button and waits, the window drawing, until the copy it started
    // has its outcome.
    static void pressBackup(Respaldo& window)
    {
        window.findChild<QPushButton*>(QStringLiteral("BotonRespaldo"))->click();
        // qWaitFor keeps handling events while it polls, which a copy reporting back to the window
        // needs. It gives up after 60'000 ms, one minute. A cancelled chooser also ends the wait,
        // since then no copy is running.
        EXPECT_TRUE(QTest::qWaitFor([&window] { return !window.isBackingUp(); }, 60'000));
    }

    // The patients of a backup file, read with the practice key.
    QStringList patientsIn(const QString& folder)
    {
        // Opens the database in the folder and gives one "name:photo size" entry per patient,
        // ordered by ID. A patient without a photo would read as "name:0".
        QelDatabase copy;
        QString failure;
        EXPECT_TRUE(copy.SQLite(folder, testKey(), {}, &failure)) << failure.toStdString();
        QStringList names;
        std::optional<RecordSet> rows = copy.SQLSelect(QStringLiteral("SELECT * FROM paciente ORDER BY paciente_ID"));
        // A query that fails yields no RecordSet; the loop then does not run and the empty list
        // fails the caller's comparison instead of crashing here.
        for (; rows && !rows->AfterLastRow(); rows->MoveNext())
            names << rows->Text(QStringLiteral("paciente_nombre")) + QLatin1Char(':') + QString::number(rows->Bytes(QStringLiteral("foto")).size());
        return names;
    }
};
BACKGROUND_WORK_SUITE(BackupTest);

TEST_F(BackupTest, CopyOpensWithTheKeyAndHoldsTheSameRows)
{
    QString failure;
    ASSERT_TRUE(database().Backup(backupPath(), &failure)) << failure.toStdString();
    EXPECT_EQ(patientsIn(QFileInfo(backupPath()).absolutePath()), QStringList{QStringLiteral("Ana:3000")});

    // A second object is used so that the refusal comes from the key alone and not from a
    // connection already open on that file.
    QelDatabase withWrongKey;
    EXPECT_FALSE(withWrongKey.SQLite(QFileInfo(backupPath()).absolutePath(), QByteArrayLiteral("other"), {}, &failure));
    // Listed after the copy was opened with the right key and with a wrong one, so files left by
    // either opening would show here as well.
    EXPECT_EQ(QDir(QFileInfo(backupPath()).absolutePath()).entryList(QDir::Files), QStringList{QStringLiteral("Solstra2.sqlite")})
        << "no working file is left beside the copy";
}

TEST_F(BackupTest, ReplacesAnOlderCopyWhole)
{
    {
        // The inner block closes the file before the backup starts, so its bytes are written out
        // and no handle is held on the target.
        QFile old(backupPath());
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("an older file that is no database");
    }
    QString failure;
    ASSERT_TRUE(database().Backup(backupPath(), &failure)) << failure.toStdString();
    EXPECT_EQ(patientsIn(QFileInfo(backupPath()).absolutePath()), QStringList{QStringLiteral("Ana:3000")});
}

TEST_F(BackupTest, RefusesTheOpenDatabaseFiles)
{
    const QString live = database().FilePath();
    // The last target goes up from the data folder and down into it again. It names the same file
    // with a different text, so comparing path strings as they stand would let it through.
    for (const QString& target : {live, live + QStringLiteral("-wal"), live + QStringLiteral("-shm"),
                                  dataFolder() + QStringLiteral("/../Sanvora/Solstra2.sqlite")}) {
        QString failure;
        EXPECT_FALSE(database().Backup(target, &failure)) << target.toStdString();
        EXPECT_EQ(failure, QStringLiteral("La copia de seguridad no puede reemplazar la base de datos abierta. Elige otro archivo."));
    }
    // Read through a separate connection while the first is still open: the four refusals left the
    // practice readable with its row unchanged.
    EXPECT_EQ(patientsIn(dataFolder()), QStringList{QStringLiteral("Ana:3000")});
}

TEST_F(BackupTest, WindowAsksForTheTargetAndReportsTheOutcome)
{
    Respaldo window(database());
    window.show();
    EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("RutaCarpeta"))->text(), QDir::toNativeSeparators(dataFolder()));

    auto* backup = window.findChild<QPushButton*>(QStringLiteral("BotonRespaldo"));
    ASSERT_TRUE(backup);
    // The three answers are queued before the first press and are used up in order, one for each
    // press: cancel, a good target, the open database itself.
    scriptedDialogs().expectSaveFile(QString()); // cancelled: nothing happens
    scriptedDialogs().expectSaveFile(backupPath());
    scriptedDialogs().expectSaveFile(database().FilePath());
    pressBackup(window);
    pressBackup(window);
    pressBackup(window);

    ASSERT_EQ(scriptedDialogs().fileChoices().size(), 3);
    EXPECT_EQ(scriptedDialogs().fileChoices().first().suggestedName, QStringLiteral("Solstra2.sqlite"));
    // The chooser starts in Documents until a backup was written; then where that one went.
    EXPECT_EQ(scriptedDialogs().fileChoices().at(1).folder, QDir(homePath()).filePath(QStringLiteral("Documents")));
    // The second press wrote a backup to the Desktop, so the third chooser starts there. The
    // cancelled first press did not move the starting folder, as the second choice still began in
    // Documents.
    EXPECT_EQ(scriptedDialogs().fileChoices().at(2).folder, QFileInfo(backupPath()).absolutePath());
    // Three presses give two messages, because the cancelled one reports nothing.
    EXPECT_EQ(scriptedDialogs().messages(),
              (QStringList{QStringLiteral("Backup finished."),
                           QStringLiteral("La copia de seguridad no puede reemplazar la base de datos abierta. Elige otro archivo.")}));
    EXPECT_TRUE(QFileInfo::exists(backupPath()));
}

TEST_F(BackupTest, WindowShowsAndOpensTheDataFolderInUse)
{
    // The Drive folder exists during both cases, so the first case also shows that its mere
    // presence does not change the caption; only the folder in use counts.
    const QString drive = QDir(homePath()).filePath(QStringLiteral("Google Drive/Sanvora"));
    ASSERT_TRUE(QDir().mkpath(drive));
    struct Case {
        const char* name;
        QString folder; // where the open database is
        QString caption;
    };
    const Case cases[] = {
        {"kept under Documents beside a Drive folder", dataFolder(), QStringLiteral("Carpeta de datos:")},
        {"on the Drive", drive, QStringLiteral("Carpeta de datos en Google Drive:")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString failure;
        // The same database object is opened anew on each case's folder. The Drive folder was only
        // just made and holds no database yet.
        ASSERT_TRUE(database().SQLite(c.folder, testKey(), &testAccount, &failure)) << failure.toStdString();
        Respaldo& window = Respaldo::showShared(database());
        // Comparing addresses shows that a second call hands back the existing window instead of
        // building another.
        EXPECT_EQ(&Respaldo::showShared(database()), &window) << "one shared window";
        QStringList captions;
        // Both captions begin with "Carpeta de datos", so gathering all labels with that start and
        // comparing the whole list also catches a window that shows two captions at once.
        for (const QLabel* label : window.findChildren<QLabel*>()) {
            if (label->text().startsWith(QStringLiteral("Carpeta de datos")))
                captions << label->text();
        }
        EXPECT_EQ(captions, QStringList{c.caption});
        EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("RutaCarpeta"))->text(), QDir::toNativeSeparators(c.folder));

        auto* open = window.findChild<QToolButton*>(QStringLiteral("AbrirCarpeta"));
        // The button must be visible before the click, because QTest::mouseClick sends mouse
        // events to the widget as a user's press would.
        ASSERT_TRUE(open && open->isVisible());
        QTest::mouseClick(open, Qt::LeftButton);
        // The list of shown folders grows from case to case, so only its last entry belongs to
        // this click.
        EXPECT_EQ(desktop().shownFolders().last(), c.folder);
        window.close();
    }
}

TEST_F(BackupTest, CopyIsOneFileThatNeedsNothingBesideIt)
{
    QString failure;
    ASSERT_TRUE(database().Backup(backupPath(), &failure)) << failure.toStdString();
    EXPECT_EQ(QDir(QFileInfo(backupPath()).absolutePath()).entryList(QDir::Files), QStringList{QStringLiteral("Solstra2.sqlite")});

    // KeyedFile gives the bare SQLite handle, so the copy's own settings can be asked for without
    // QelDatabase opening it and perhaps changing them.
    sqlite3* copy = KeyedFile::open(backupPath(), testKey(), KeyedFile::Mode::OpenExisting, &failure);
    ASSERT_TRUE(copy) << failure.toStdString();
    sqlite3_stmt* mode = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(copy, "PRAGMA journal_mode", -1, &mode, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(mode), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(mode, 0)), "delete")
        << "a copy in write-ahead mode would read any log laid beside it";
    // The text compared above belongs to the statement and is valid only until it is finalized, so
    // this comes after the check.
    sqlite3_finalize(mode);
    sqlite3_close_v2(copy);
}

TEST_F(BackupTest, UntidyTargetsGetAWholeCopyOrAClearRefusal)
{
    // Within this test the local name hides the fixture's desktop() helper.
    const QString desktop = QFileInfo(backupPath()).absolutePath();
    const QString missingFolder = QDir(homePath()).filePath(QStringLiteral("gone"));
    struct Case {
        // One untidy starting point: prepare() sets up the files once the Desktop folder has been
        // emptied, target is what the chooser answers, and message is the whole text the window
        // must show.
        const char* name;
        std::function<void()> prepare;
        QString target;
        QString message;
        QStringList filesAfter; // in the target's folder
    };
    const Case cases[] = {
        {"another database's log where the copy would go",
         [&] { UntidyFiles::logOfAnotherDatabase(backupPath() + QStringLiteral("-wal"), testKey()); }, backupPath(),
         QStringLiteral("Error: la carpeta contiene Solstra2.sqlite-wal, que dejó otro archivo de base de datos. Elige otra carpeta."),
         {QStringLiteral("Solstra2.sqlite-wal")}},
        {"an older backup that was opened, with its own log",
         [&] { UntidyFiles::databaseWithPendingLog(desktop, testKey(), QStringLiteral("Old")); }, backupPath(),
         QStringLiteral("Backup finished."), {QStringLiteral("Solstra2.sqlite")}},
        {"a folder that does not exist", [] {}, QDir(missingFolder).filePath(QelDatabase::FileName),
         QStringLiteral("Error: la carpeta %1 no existe. Elige otra carpeta.").arg(missingFolder), {}},
    };
    // One window serves all the cases, so a refusal must also leave it fit to start the next copy.
    Respaldo window(database());
    auto* backup = window.findChild<QPushButton*>(QStringLiteral("BotonRespaldo"));
    ASSERT_TRUE(backup);
    for (const Case& c : cases) {
        // Emptying the folder keeps files of one case out of the next one's listing.
        QDir(desktop).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(desktop));
        c.prepare();
        const QString stray = backupPath() + QStringLiteral("-wal");
        const QByteArray strayBefore = UntidyFiles::contentsOf(stray);
        // Messages add up over the loop; taking those from this position on leaves just the ones
        // of this case.
        const qsizetype shownBefore = scriptedDialogs().messages().size();
        scriptedDialogs().expectSaveFile(c.target);
        pressBackup(window);

        EXPECT_EQ(scriptedDialogs().messages().mid(shownBefore), QStringList{c.message}) << c.name;
        // For the missing folder the listing is empty, which matches that case's empty filesAfter.
        EXPECT_EQ(QDir(QFileInfo(c.target).absolutePath()).entryList(QDir::Files), c.filesAfter) << c.name;
        // A finished copy must hold the practice's row and not the older backup's "Old". After a
        // refusal, a log that was there before must still have the same bytes; the missing-folder
        // case has no such log, so strayBefore is empty and nothing is compared.
        if (c.message == QStringLiteral("Backup finished.")) {
            EXPECT_EQ(patientsIn(desktop), QStringList{QStringLiteral("Ana:3000")}) << c.name;
        } else if (!strayBefore.isEmpty()) {
            EXPECT_EQ(UntidyFiles::contentsOf(stray), strayBefore) << c.name;
        }
    }
    // A refused target must not create the folder it names.
    EXPECT_FALSE(QFileInfo::exists(missingFolder));
    // This is where a copy would land if its path were built from an empty folder name.
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/Solstra2.sqlite")));
}

// A copy cut short (the program killed, the machine stopped) leaves its working file and journal
// beside the target; the next copy to that file clears them, and nothing else: not the working
// files of copies to other names, nor a user's file whose name merely looks like one.
TEST_F(BackupTest, TheNextCopyRemovesWhatAnInterruptedOneLeft)
{
    const QDir folder(QFileInfo(backupPath()).absolutePath());
    ASSERT_TRUE(folder.mkpath(QStringLiteral(".")));
    // Two interrupted copies to the same target, told apart by the six characters after
    // "partial-", with the side files SQLite may leave: journal, wal and shm.
    const QStringList leftOver = {QStringLiteral("Solstra2.sqlite.partial-a1B2c3"),
                                  QStringLiteral("Solstra2.sqlite.partial-a1B2c3-journal"),
                                  QStringLiteral("Solstra2.sqlite.partial-Qw3rTy-wal"),
                                  QStringLiteral("Solstra2.sqlite.partial-Qw3rTy-shm")};
    // Near misses that must survive: another base name, nothing after "partial", a letter before
    // the target's name, or an extension after the six characters.
    const QStringList unrelated = {QStringLiteral("informe.partial-notes.txt"), QStringLiteral("Solstra2.sqlite.partial"),
                                   QStringLiteral("tesis.odt.partial-AbC123"),
                                   QStringLiteral("Copia lunes.sqlite.partial-Zz9yX8"),
                                   QStringLiteral("XSolstra2.sqlite.partial-a1B2c3"),
                                   QStringLiteral("Solstra2.sqlite.partial-a1B2c3.odt")};
    for (const QString& name : leftOver + unrelated) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("left over");
    }

    QString failure;
    ASSERT_TRUE(database().Backup(backupPath(), &failure)) << failure.toStdString();

    // The six unrelated files and the new copy make seven names. Both lists are sorted by name, so
    // the order in which the disk returns them does not matter.
    QStringList expected = unrelated;
    expected << QStringLiteral("Solstra2.sqlite");
    expected.sort();
    EXPECT_EQ(folder.entryList(QDir::Files, QDir::Name), expected);
}

// A page damaged after the first passes start-up and sign-in; the backup is what reads it. Its
// failure says that the practice file is damaged and where, and no copy is said finished or left.
TEST_F(BackupTest, ADamagedPageIsSaidByTheBackup)
{
    // The root page is the page where the table's tree starts, and its number is the one the error
    // message must give. It is read before the damage is done; page 1 holds the schema table, so a
    // user table's root lies above it.
    const QString rootPage = scalar(QStringLiteral("SELECT rootpage AS value FROM sqlite_master WHERE name = 'paciente'"));
    ASSERT_GT(rootPage.toInt(), 1);
    // Closed first so that the reopened connection reads the damaged page from disk and has
    // nothing of it in memory from before.
    database().Close();
    UntidyFiles::damageTable(dataFolder(), testKey(), QStringLiteral("paciente"));
    QString failure;
    ASSERT_TRUE(database().SQLite(dataFolder(), testKey(), {}, &failure)) << failure.toStdString();

    Respaldo window(database());
    window.show();
    scriptedDialogs().expectSaveFile(backupPath());
    pressBackup(window);

    EXPECT_EQ(scriptedDialogs().messages(),
              QStringList{QStringLiteral("Error: el archivo de la base de datos %1 está dañado (página %2). Para seguir, "
                                         "cierra la aplicación, pon una copia de seguridad en su lugar con el nombre "
                                         "Solstra2.sqlite y vuelve a abrirla.")
                              .arg(database().FilePath(), rootPage)});
    EXPECT_TRUE(QDir(QFileInfo(backupPath()).absolutePath()).entryList(QDir::Files).isEmpty());
}

// On a full disk the engine says only "database or disk is full": the backup names the file it
// was to write and what to do, and the copy it would have replaced stays whole, alone.
TEST_F(BackupTest, AFullDiskIsSaidWithTheBackupsFileAndKeepsTheOlderCopy)
{
    QString failure;
    ASSERT_TRUE(database().Backup(backupPath(), &failure)) << failure.toStdString();
    // The bytes are kept before Berta is added, so a new copy put in place would differ from them
    // and the comparison at the end would fail.
    const QByteArray olderCopy = UntidyFiles::contentsOf(backupPath());
    execute(QStringLiteral("INSERT INTO paciente (paciente_ID, paciente_nombre) VALUES (2, 'Berta')"));

    Respaldo window(database());
    scriptedDialogs().expectSaveFile(backupPath());
    {
        // The block bounds the life of the full disk. pressBackup() returns once the copy has its
        // outcome, so the whole copy runs inside it and the checks below run after it.
        const FullDisk full;
        pressBackup(window);
    }

    // The path in the message is the target the user chose, not the name of a working file.
    EXPECT_EQ(scriptedDialogs().messages(),
              QStringList{QStringLiteral("Error: no se pudo escribir en el archivo de la base de datos %1: el disco está "
                                         "lleno. Libera espacio en ese disco y vuelve a intentarlo.")
                              .arg(backupPath())});
    EXPECT_EQ(QDir(QFileInfo(backupPath()).absolutePath()).entryList(QDir::Files), QStringList{QStringLiteral("Solstra2.sqlite")});
    EXPECT_EQ(UntidyFiles::contentsOf(backupPath()), olderCopy);
}

// The copy runs away from the window's thread with its progress shown; Cancel leaves the older
// copy at the target byte for byte and nothing beside it, and says nothing.
TEST_F(BackupTest, TheCopyShowsItsProgressAndCancelLeavesTheTargetAsItWas)
{
    QString failure;
    ASSERT_TRUE(database().Backup(backupPath(), &failure)) << failure.toStdString();
    const QByteArray olderCopy = UntidyFiles::contentsOf(backupPath());
    // A practice large enough that the copy takes many parts.
    for (int id = 2; id <= 9; ++id)
        execute(QStringLiteral("INSERT INTO paciente (paciente_ID, paciente_nombre, foto) VALUES (?, 'Grande', ?)"),
                {id, QByteArray(4 << 20, char('a' + id))});

    // The eight photos added above hold 4 << 20 = 4,194,304 bytes each, 32 MiB together, so the
    // copy should still be under way when Cancel is pressed.
    Respaldo window(database());
    window.show();
    scriptedDialogs().expectSaveFile(backupPath());
    // Clicked directly because pressBackup() would wait for the end of the copy. The progress
    // dialog must be there as soon as the click returns, with no events handled in between.
    window.findChild<QPushButton*>(QStringLiteral("BotonRespaldo"))->click();
    auto* progress = window.findChild<QProgressDialog*>(QStringLiteral("Progreso"));
    ASSERT_TRUE(progress);
    EXPECT_TRUE(progress->isVisible());
    EXPECT_EQ(progress->windowTitle(), QStringLiteral("Copia de seguridad"));
    EXPECT_FALSE(window.findChild<QPushButton*>(QStringLiteral("BotonRespaldo"))->isEnabled()) << "one copy at a time";
    auto* cancel = progress->findChild<QPushButton*>();
    ASSERT_TRUE(cancel);
    EXPECT_EQ(cancel->text(), QStringLiteral("Cancelar"));
    cancel->click();
    // Cancel is a request; the window counts as backing up until the copy has stopped, so the
    // files are looked at only after this wait.
    EXPECT_TRUE(QTest::qWaitFor([&window] { return !window.isBackingUp(); }, 60'000));

    EXPECT_TRUE(scriptedDialogs().messages().isEmpty()) << scriptedDialogs().messages().join(u'\n').toStdString();
    EXPECT_EQ(QDir(QFileInfo(backupPath()).absolutePath()).entryList(QDir::Files), QStringList{QStringLiteral("Solstra2.sqlite")});
    EXPECT_EQ(UntidyFiles::contentsOf(backupPath()), olderCopy);
    EXPECT_FALSE(window.findChild<QProgressDialog*>(QStringLiteral("Progreso")));

    // Let run, the copy reaches its end and is said finished.
    QList<int> shown;
    scriptedDialogs().expectSaveFile(backupPath());
    window.findChild<QPushButton*>(QStringLiteral("BotonRespaldo"))->click();
    progress = window.findChild<QProgressDialog*>(QStringLiteral("Progreso"));
    ASSERT_TRUE(progress);
    // The dialog is looked up again at each poll because it goes away when the copy ends; a
    // pointer kept from before could then dangle.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        if (QPointer<QProgressDialog> still = window.findChild<QProgressDialog*>(QStringLiteral("Progreso")))
            shown.append(still->value());
        return !window.isBackingUp();
    }, 60'000));
    EXPECT_EQ(scriptedDialogs().messages(), QStringList{QStringLiteral("Backup finished.")});
    // Ana and the eight large patients make nine, so the copy replaced the older one that held Ana
    // alone.
    EXPECT_EQ(patientsIn(QFileInfo(backupPath()).absolutePath()).size(), 9);
    EXPECT_FALSE(shown.isEmpty());
}
