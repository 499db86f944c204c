/*
 * Tests what happens before the sign-in window: choosing the data folder and moving a practice
 * from Documents to Google Drive, building the key, installing fonts, and StartUp::run as a whole.
 * Each test lays out folders and files under its own home, runs one of these steps, then compares
 * the folder chosen, the messages shown and the bytes and modes left on disk. Messages pile up in
 * scriptedDialogs during a test, so loops compare only those added since a noted count. app()
 * holds the database that start-up opens, which must be closed before the next run or before its
 * file is changed.
 */
#include "SolstraTest.h"

#include "DatabaseTest.h"
#include "FullDisk.h"
#include "UntidyFiles.h"
#include "app/App.h"
#include "app/DataFolders.h"
#include "app/DatabaseKey.h"
#include "app/FontInstaller.h"
#include "app/SignIn.h"
#include "app/StartUp.h"
#include "database/QelDatabase.h"
#include "database/Respaldo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProcessEnvironment>
#include <functional>
#include <sys/stat.h>

namespace {

// Creates a database in `folder` holding one patient named `name`.
void makeDatabase(const QString& folder, const QString& name)
{
    // An ASSERT_ in a helper ends only the helper: the test is marked as failed but goes on.
    ASSERT_TRUE(QDir().mkpath(folder));
    QelDatabase database;
    QString failure;
    ASSERT_TRUE(database.SQLite(folder, DatabaseKey::build(&failure), &DatabaseTest::testAccount, &failure))
        << failure.toStdString();
    ASSERT_TRUE(database.SQLExecute(QStringLiteral("INSERT INTO paciente (paciente_ID, paciente_nombre) VALUES (1, ?)"), {name}));
}

// Opens the practice with the key of the present environment and gives the name of patient 1. A
// database that cannot be opened yields "unreadable: " and the cause, so a failed comparison
// prints the reason; a missing patient yields an empty string.
QString patientIn(const QString& folder)
{
    QelDatabase database;
    QString failure;
    if (!database.SQLite(folder, DatabaseKey::build(&failure), {}, &failure))
        return QStringLiteral("unreadable: ") + failure;
    std::optional<RecordSet> patient = database.IDPacientes(QStringLiteral("1"));
    return patient ? patient->Text(QStringLiteral("paciente_nombre")) : QString();
}

// The key start-up would build under the present environment. The failure text is dropped, so a
// bad setting shows only as an unusable key.
QByteArray practiceKey()
{
    QString failure;
    return DatabaseKey::build(&failure);
}

// Looks only for the file: an empty or damaged one counts as well.
bool hasDatabase(const QString& folder)
{
    return QFileInfo::exists(QDir(folder).filePath(QelDatabase::FileName));
}

// Replaces whatever the file held. The bytes are on disk once the function returns, because the
// QFile closes as it goes out of scope.
void writeFile(const QString& path, const QByteArray& contents)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(contents);
}

// The permission bits of `path`: 0 when it is not there.
int modeOf(const QString& path)
{
    struct stat status {};
    // The mask drops the file type and keeps the permission bits together with setuid, setgid and
    // sticky, so a stray special bit would fail a comparison with 0600 too.
    return stat(QFile::encodeName(path).constData(), &status) == 0 ? int(status.st_mode & 07777) : 0;
}

// Every file of `folder` with its bytes.
QMap<QString, QByteArray> filesIn(const QString& folder)
{
    // The map is sorted by name, so two snapshots compare equal whatever order the folder lists
    // its entries in. Sub-folders and hidden files are not included, and a missing folder gives an
    // empty map.
    QMap<QString, QByteArray> files;
    for (const QString& name : QDir(folder).entryList(QDir::Files))
        files.insert(name, UntidyFiles::contentsOf(QDir(folder).filePath(name)));
    return files;
}

// Sets an environment variable for the length of a scope, then puts back the earlier value or its
// absence, even if the code under test removed the variable meanwhile.
class EnvironmentVariable {
public:
    EnvironmentVariable(const char* name, const QByteArray& value)
        : m_name(name)
        , m_old(qgetenv(name))
        , m_wasSet(qEnvironmentVariableIsSet(name))
    {
        // The initialisers above have already read the old value and whether there was one, so it
        // may be overwritten now.
        qputenv(name, value);
    }
    ~EnvironmentVariable()
    {
        if (m_wasSet)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass string
    // literals.
    const char* m_name;
    QByteArray m_old;
    // qgetenv gives an empty array both for an unset variable and for one set to nothing, so the
    // difference is kept here.
    bool m_wasSet;
};

} // namespace

// Adds the two places a practice can live, both under the test's home. The parent of drive(),
// "Google Drive", stands for an installed Drive; the "Sanvora" folder inside it is the data folder
// and may be absent.
class StartUpTest : public SolstraTest {
protected:
    QString documents() const { return QDir(homePath()).filePath(QStringLiteral("Documents/Sanvora")); }
    QString drive() const { return QDir(homePath()).filePath(QStringLiteral("Google Drive/Sanvora")); }
};

// Runs each layout of the two folders through DataFolders::choose twice: the first call may move
// the database, and the second shows what the user is told at the next start.
TEST_F(StartUpTest, DataFolderChoiceAndMove)
{
    struct Case {
        const char* name;
        bool googleDrive;
        QString underDocuments; // patient of the database there, empty for none
        QString onDrive;
        bool expectDrive;
        QString expectDocumentsAfter;
        QString expectDriveAfter;
        QString expectWarning;
    };
    const QString documentsFile = QDir::toNativeSeparators(QDir(documents()).filePath(QelDatabase::FileName));
    const QString driveFile = QDir::toNativeSeparators(QDir(drive()).filePath(QelDatabase::FileName));
    const Case cases[] = {
        {"no Google Drive", false, "Ana", {}, false, "Ana", {}, {}},
        {"Google Drive without a database", true, {}, {}, true, {}, {}, {}},
        {"database only under Documents", true, "Ana", {}, true, {}, "Ana",
         QStringLiteral("La base de datos se movió a Google Drive: estaba en %1 y ahora está en %2.")
             .arg(QDir::toNativeSeparators(documents()), QDir::toNativeSeparators(drive()))},
        {"database only on the Drive", true, {}, "Berta", true, {}, "Berta", {}},
        // Neither practice is touched; the one the user worked in is opened, and the user told.
        {"database in both", true, "Ana", "Berta", false, "Ana", "Berta",
         QStringLiteral("No se usa la base de datos de Google Drive %1: también hay una en %2, y ninguna de las dos se "
                        "reemplaza; se abre la de Documentos. Para trabajar con la de Google Drive, cierra la "
                        "aplicación y mueve la de Documentos a otra carpeta.")
             .arg(driveFile, documentsFile)},
    };
    for (const Case& c : cases) {
        // Both places are wiped, so a database moved by one case cannot turn up in the next.
        QDir(QDir(homePath()).filePath(QStringLiteral("Google Drive"))).removeRecursively();
        QDir(documents()).removeRecursively();
        if (c.googleDrive) {
            // Only "Google Drive" itself is made; its data folder is left for choose to create,
            // which the isDir check below covers.
            ASSERT_TRUE(QDir().mkpath(QDir(homePath()).filePath(QStringLiteral("Google Drive"))));
        }
        if (!c.underDocuments.isEmpty())
            makeDatabase(documents(), c.underDocuments);
        if (!c.onDrive.isEmpty())
            makeDatabase(drive(), c.onDrive);

        QString failure;
        // choose needs the key because a move has to open the database.
        const DataFolders::Choice choice = DataFolders::choose(DatabaseKey::build(&failure));
        EXPECT_EQ(choice.folder, c.expectDrive ? drive() : documents()) << c.name;
        EXPECT_EQ(choice.warning, c.expectWarning) << c.name;
        EXPECT_TRUE(choice.error.isEmpty()) << c.name;
        // Said once for a move; for the practice left unused, at every start.
        EXPECT_EQ(DataFolders::choose(DatabaseKey::build(&failure)).warning,
                  c.underDocuments.isEmpty() || c.onDrive.isEmpty() ? QString() : c.expectWarning)
            << c.name;
        EXPECT_TRUE(QFileInfo(choice.folder).isDir()) << c.name;
        // hasDatabase is asked first, so patientIn opens only a folder that holds a database; a
        // folder without one counts as an empty name.
        EXPECT_EQ(hasDatabase(documents()) ? patientIn(documents()) : QString(), c.expectDocumentsAfter) << c.name;
        EXPECT_EQ(hasDatabase(drive()) ? patientIn(drive()) : QString(), c.expectDriveAfter) << c.name;
        // After a move the Documents folder may remain, but with no file in it. It may also be
        // gone, as in the case that never had a database there, so it is looked at only when it
        // exists.
        if (c.expectDocumentsAfter.isEmpty() && QFileInfo(documents()).isDir()) {
            EXPECT_TRUE(QDir(documents()).entryList(QDir::Files).isEmpty()) << c.name << ": no -wal or -shm left behind";
        }
    }
}

TEST_F(StartUpTest, FailedMoveKeepsTheDocumentsDatabase)
{
    makeDatabase(documents(), QStringLiteral("Ana"));
    ASSERT_TRUE(QDir().mkpath(QDir(homePath()).filePath(QStringLiteral("Google Drive"))));

    // makeDatabase used the practice's own key, so with this one the move cannot read the file.
    // Reading the patient afterwards with the right key shows that the failed attempt did no harm.
    const DataFolders::Choice choice = DataFolders::choose(QByteArrayLiteral("another key"));
    EXPECT_EQ(choice.folder, documents());
    EXPECT_TRUE(choice.warning.startsWith(QStringLiteral("No se pudo mover la base de datos a Google Drive"))) << choice.warning.toStdString();
    EXPECT_EQ(patientIn(documents()), QStringLiteral("Ana"));
    EXPECT_FALSE(hasDatabase(drive()));
}

// Each case puts something in the Drive's way and expects three things: Documents is still used,
// the warning says why, and what was found on the Drive keeps its bytes.
TEST_F(StartUpTest, UntidyGoogleDriveFoldersNeverTakeTheDocumentsDatabase)
{
    const QString driveFile = QDir(drive()).filePath(QelDatabase::FileName);
    struct Case {
        const char* name;
        bool driveDataFolder; // "Sanvora" is there as a folder before the spoiling
        // Stored as a function because the spoiling must wait until the loop has rebuilt both
        // folders.
        std::function<void()> spoilDrive;
        QString warningStart;
        QString leftOnDrive; // byte for byte as it was
    };
    const Case cases[] = {
        {"another database's log on the Drive", true,
         [&] { UntidyFiles::logOfAnotherDatabase(driveFile + QStringLiteral("-wal"), practiceKey()); },
         QStringLiteral("No se usa la carpeta de Google Drive: contiene %1").arg(driveFile + QStringLiteral("-wal")),
         driveFile + QStringLiteral("-wal")},
        {"a journal without its database on the Drive", true,
         [&] {
             QFile journal(driveFile + QStringLiteral("-journal"));
             ASSERT_TRUE(journal.open(QIODevice::WriteOnly));
             journal.write("left by a synchronisation");
         },
         QStringLiteral("No se usa la carpeta de Google Drive: contiene %1").arg(driveFile + QStringLiteral("-journal")),
         driveFile + QStringLiteral("-journal")},
        {"the Drive data folder is a file", false,
         [&] {
             // A file now occupies the path where the data folder would go, so the folder cannot
             // be made. This is why the case sets driveDataFolder to false.
             QFile blocker(drive());
             ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
         },
         QStringLiteral("No se pudo mover la base de datos a Google Drive; se usa la de Documentos. "), drive()},
    };
    for (const Case& c : cases) {
        QDir(QDir(homePath()).filePath(QStringLiteral("Google Drive"))).removeRecursively();
        QDir(documents()).removeRecursively();
        makeDatabase(documents(), QStringLiteral("Ana"));
        // Makes "Google Drive" alone; the data folder inside it follows only for the cases that
        // ask for it.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(drive()).absolutePath()));
        if (c.driveDataFolder) {
            ASSERT_TRUE(QDir().mkpath(drive()));
        }
        c.spoilDrive();
        // Read after the spoiling and before the choice, to be compared once choose has run.
        const QByteArray leftBefore = UntidyFiles::contentsOf(c.leftOnDrive);

        const DataFolders::Choice choice = DataFolders::choose(practiceKey());
        EXPECT_EQ(choice.folder, documents()) << c.name;
        EXPECT_TRUE(choice.warning.startsWith(c.warningStart)) << c.name << ": " << choice.warning.toStdString();
        EXPECT_TRUE(choice.error.isEmpty()) << c.name;
        EXPECT_EQ(patientIn(documents()), QStringLiteral("Ana")) << c.name;
        // No database may appear on the Drive, not even a partial copy from a move that was given
        // up.
        EXPECT_FALSE(QFileInfo::exists(driveFile)) << c.name;
        EXPECT_EQ(UntidyFiles::contentsOf(c.leftOnDrive), leftBefore) << c.name;
    }
}

TEST_F(StartUpTest, MovedDatabaseIsOneFileVerifiedOnTheDrive)
{
    // Here the patient is partly or wholly in the write-ahead log, so copying the main file alone
    // would lose data.
    UntidyFiles::databaseWithPendingLog(documents(), practiceKey(), QStringLiteral("Ana"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(drive()).absolutePath()));

    const DataFolders::Choice choice = DataFolders::choose(practiceKey());
    EXPECT_EQ(choice.folder, drive());
    EXPECT_TRUE(choice.warning.startsWith(QStringLiteral("La base de datos se movió a Google Drive"))) << choice.warning.toStdString();
    EXPECT_EQ(QDir(drive()).entryList(QDir::Files), QStringList{QelDatabase::FileName}) << "no log beside the moved file";
    EXPECT_TRUE(QDir(documents()).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(patientIn(drive()), QStringLiteral("Ana")) << "the pages only the log held were moved too";
}

// A practice is more than its database: the files beside it travel too, become private, and are
// named in the message, while sub-folders are left and named as left.
TEST_F(StartUpTest, TheMoveToTheDriveCarriesThePracticesOtherFiles)
{
    makeDatabase(documents(), QStringLiteral("Ana"));
    writeFile(QDir(documents()).filePath(QStringLiteral("receta.pdf")), "%PDF receta");
    writeFile(QDir(documents()).filePath(QStringLiteral("formato_carta.pdf")), "%PDF carta");
    // Whatever their mode, they arrive as the user's alone, and never as a program.
    ASSERT_EQ(chmod(QFile::encodeName(QDir(documents()).filePath(QStringLiteral("receta.pdf"))).constData(), 0600), 0);
    // The two starting modes lie on either side of the rule: 0600 is already private, while 0755
    // is readable by all and executable. Both files must arrive as 0600.
    ASSERT_EQ(chmod(QFile::encodeName(QDir(documents()).filePath(QStringLiteral("formato_carta.pdf"))).constData(), 0755), 0);
    // A sub-folder stays, and the message says so.
    ASSERT_TRUE(QDir().mkpath(QDir(documents()).filePath(QStringLiteral("Logos"))));
    writeFile(QDir(documents()).filePath(QStringLiteral("Logos/logo.png")), "png");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(drive()).absolutePath()));

    const DataFolders::Choice choice = DataFolders::choose(practiceKey());
    EXPECT_EQ(choice.folder, drive());
    EXPECT_EQ(choice.warning,
              QStringLiteral("La base de datos se movió a Google Drive: estaba en %1 y ahora está en %2. Con ella se movieron "
                             "formato_carta.pdf, receta.pdf. Quedaron en %1: Logos/.")
                  .arg(documents(), drive()));
    // Only files are counted, so the Logos folder that stayed behind does not disturb this check.
    EXPECT_TRUE(QDir(documents()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(QFileInfo::exists(QDir(documents()).filePath(QStringLiteral("Logos/logo.png"))));
    const QMap<QString, QByteArray> moved = filesIn(drive());
    // Keys come in QMap order, where capitals sort before small letters: "Solstra2.sqlite", then
    // "formato_carta.pdf", then "receta.pdf".
    EXPECT_EQ(moved.keys(), (QStringList{QelDatabase::FileName, QStringLiteral("formato_carta.pdf"), QStringLiteral("receta.pdf")}));
    EXPECT_EQ(moved.value(QStringLiteral("receta.pdf")), QByteArray("%PDF receta"));
    EXPECT_EQ(moved.value(QStringLiteral("formato_carta.pdf")), QByteArray("%PDF carta"));
    EXPECT_EQ(modeOf(drive()), 0700);
    for (const QString& name : moved.keys())
        EXPECT_EQ(modeOf(QDir(drive()).filePath(name)), 0600) << name.toStdString();
    EXPECT_EQ(patientIn(drive()), QStringLiteral("Ana"));
}

// The move is all or nothing: one clash of names keeps the database and every other file in
// Documents.
TEST_F(StartUpTest, AMoveThatCannotCarryEveryFileMovesNothing)
{
    makeDatabase(documents(), QStringLiteral("Ana"));
    writeFile(QDir(documents()).filePath(QStringLiteral("formato_carta.pdf")), "%PDF carta");
    writeFile(QDir(documents()).filePath(QStringLiteral("receta.pdf")), "%PDF receta");
    ASSERT_TRUE(QDir().mkpath(drive()));
    // Another file of the same name already on the Drive: neither is given up.
    writeFile(QDir(drive()).filePath(QStringLiteral("receta.pdf")), "%PDF otra receta");
    const QMap<QString, QByteArray> documentsBefore = filesIn(documents());

    const DataFolders::Choice choice = DataFolders::choose(practiceKey());
    EXPECT_EQ(choice.folder, documents());
    EXPECT_EQ(choice.warning,
              QStringLiteral("No se pudo mover la base de datos a Google Drive; se usa la de Documentos. Ya hay otro archivo %1, y "
                             "ninguno de los dos se reemplaza.")
                  .arg(QDir(drive()).filePath(QStringLiteral("receta.pdf"))));
    EXPECT_EQ(filesIn(documents()), documentsBefore);
    // formato_carta.pdf has no clash and comes first by name, so a move that stopped halfway could
    // have left it here. A single entry with its old bytes rules that out.
    EXPECT_EQ(filesIn(drive()), (QMap<QString, QByteArray>{{QStringLiteral("receta.pdf"), "%PDF otra receta"}}));
}

// A Drive folder on a full disk takes nothing: the move names the file it was to write and what
// to do, and the practice stays in Documents as it was.
TEST_F(StartUpTest, AMoveOntoAFullDriveIsSaidWithTheFile)
{
    makeDatabase(documents(), QStringLiteral("Ana"));
    const QString googleDrive = QFileInfo(drive()).absolutePath();
    ASSERT_TRUE(QDir().mkpath(googleDrive));
    const QMap<QString, QByteArray> documentsBefore = filesIn(documents());

    // The lambda limits the full disk to the call of choose. The object is gone before the checks
    // below, which open the database again and must not meet the same failure.
    const DataFolders::Choice choice = [&] {
        const FullDisk full(googleDrive);
        return DataFolders::choose(practiceKey());
    }();

    EXPECT_EQ(choice.folder, documents());
    EXPECT_EQ(choice.warning,
              QStringLiteral("No se pudo mover la base de datos a Google Drive; se usa la de Documentos. Error: no se pudo "
                             "escribir en el archivo de la base de datos %1: el disco está lleno. Libera espacio en ese "
                             "disco y vuelve a intentarlo.")
                  .arg(QDir(drive()).filePath(QelDatabase::FileName)));
    EXPECT_EQ(filesIn(documents()), documentsBefore);
    EXPECT_EQ(patientIn(documents()), QStringLiteral("Ana"));
    // Even the data folder is absent, so one made during the attempt has to be removed again.
    EXPECT_FALSE(QFileInfo::exists(drive())) << "the Drive is left as it was found";
}

TEST_F(StartUpTest, WithAPracticeInBothFoldersTheBackupWindowNamesTheOneInUse)
{
    makeDatabase(documents(), QStringLiteral("Ana"));
    makeDatabase(drive(), QStringLiteral("Berta"));
    ASSERT_TRUE(StartUp::run(app()));
    // The warning about the unused Drive practice is the only message: start-up itself succeeds.
    ASSERT_EQ(scriptedDialogs().messages().size(), 1);
    EXPECT_TRUE(scriptedDialogs().messages().first().startsWith(QStringLiteral("No se usa la base de datos de Google Drive")));

    Respaldo& window = Respaldo::showShared(app().QelDB);
    QStringList shown;
    for (const QLabel* label : window.findChildren<QLabel*>())
        shown << label->text();
    // The list must hold a label whose whole text is the Documents folder, while the next check
    // searches all labels joined together, so "Google Drive" may not appear even inside a longer
    // text.
    EXPECT_TRUE(shown.contains(QDir::toNativeSeparators(documents()))) << shown.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(shown.join(QLatin1Char('|')).contains(QStringLiteral("Google Drive"))) << shown.join(QLatin1Char('|')).toStdString();
    // The window works on app().QelDB, so it is closed before the database.
    window.close();
    app().QelDB.Close();
}

TEST_F(StartUpTest, ADamagedDocumentsDatabaseBesideAnEmptyDriveIsSaidOnceAndTheDriveLeftAsItWas)
{
    ASSERT_TRUE(QDir().mkpath(documents()));
    const QString file = QDir(documents()).filePath(QelDatabase::FileName);
    // An empty file stands for the damaged database. With a Drive folder present, start-up has a
    // reason to try a move before it opens anything.
    writeFile(file, {});
    const QString googleDrive = QFileInfo(drive()).absolutePath();
    ASSERT_TRUE(QDir().mkpath(googleDrive));

    EXPECT_FALSE(StartUp::run(app()));
    // The whole list is compared: the move and the opening both run into the same bad file, but
    // the user hears of it once.
    EXPECT_EQ(scriptedDialogs().messages(),
              QStringList{QStringLiteral("Error: el archivo de la base de datos %1 está vacío o dañado; se dejó como estaba. "
                                         "Para seguir, pon una copia de seguridad en su lugar con el nombre Solstra2.sqlite y "
                                         "vuelve a abrir la aplicación.")
                              .arg(file)});
    // Folders are listed too, so a data folder created for the move and left empty would fail
    // here.
    EXPECT_TRUE(QDir(googleDrive).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    EXPECT_EQ(filesIn(documents()), (QMap<QString, QByteArray>{{QelDatabase::FileName, QByteArray()}}));
}

// Two ways to make the engine refuse an existing practice. In both, start-up must fail with one
// explanation and leave every entry of the folder in place.
TEST_F(StartUpTest, ADatabaseTheEngineRefusesIsExplainedInSpanishAndLeftAsItWas)
{
    const QString file = QDir(documents()).filePath(QelDatabase::FileName);
    const QString putABackupInPlace = QStringLiteral(
        "Para seguir, pon una copia de seguridad en su lugar con el nombre Solstra2.sqlite y vuelve a abrir la aplicación.");
    struct Case {
        const char* name;
        std::function<void()> spoil;
        QString message;
    };
    const Case cases[] = {
        {"malformed",
         [&] {
             // The pages after the first overwritten, as a failing disk leaves them.
             QFile database(file);
             // ReadWrite does not truncate, so the part before the seek survives.
             ASSERT_TRUE(database.open(QIODevice::ReadWrite));
             const qint64 size = database.size();
             ASSERT_GT(size, 8192);
             // The first 4096 bytes stay, so the file is still recognised and is reported as
             // damaged rather than as made with another key. For example, a file of 40960 bytes
             // has its last 36864 overwritten.
             ASSERT_TRUE(database.seek(4096));
             database.write(QByteArray(size - 4096, '\x5a'));
         },
         QStringLiteral("Error: el archivo de la base de datos %1 está dañado; se dejó como estaba. ").arg(file)
             + putABackupInPlace},
        {"a folder that cannot be written",
         // What the engine meets in a folder it may not write: its log cannot be made.
         [&] { ASSERT_TRUE(QDir().mkpath(file + QStringLiteral("-shm"))); },
         QStringLiteral("Error: no se puede escribir en la carpeta de datos %1, y sin eso la base de datos Solstra2.sqlite no "
                        "se puede abrir ni crear; no se cambió nada. Revisa que tu usuario tenga permiso de escritura "
                        "sobre esa carpeta y que el disco no esté lleno, y vuelve a abrir la aplicación.")
             .arg(documents())},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(documents()).removeRecursively();
        makeDatabase(documents(), QStringLiteral("Ana"));
        // The snapshots below come after the spoiling: "as it was" means the damaged state, not
        // the sound database made just before.
        c.spoil();
        const QMap<QString, QByteArray> before = filesIn(documents());
        // filesIn leaves out folders, and one case adds a folder ending in "-shm", so the names of
        // all entries are compared as well.
        const QStringList entriesBefore = QDir(documents()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        const qsizetype shownBefore = scriptedDialogs().messages().size();

        EXPECT_FALSE(StartUp::run(app()));
        EXPECT_FALSE(app().QelDB.IsOpen());
        // Messages of earlier cases are still in the list; taking those from shownBefore on leaves
        // only what this run said.
        EXPECT_EQ(scriptedDialogs().messages().mid(shownBefore), QStringList{c.message});
        EXPECT_EQ(filesIn(documents()), before);
        EXPECT_EQ(QDir(documents()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), entriesBefore);
    }
}

// On a full disk the engine says only "disk I/O error": start-up names the file and says that
// the disk is full, whether the practice was there or was to be created, and changes nothing.
TEST_F(StartUpTest, AFullDiskIsSaidWithTheFile)
{
    const QString file = QDir(documents()).filePath(QelDatabase::FileName);
    const QString diskFull = QStringLiteral("el disco del archivo de la base de datos %1 está lleno, y sin espacio la base de "
                                            "datos no se puede abrir ni crear; no se cambió nada. Libera espacio en ese "
                                            "disco y vuelve a abrir la aplicación.")
                                 .arg(file);
    struct Case {
        const char* name;
        bool practiceThere;
        QString message;
    };
    const Case cases[] = {
        {"a practice", true, QStringLiteral("Error: ") + diskFull},
        {"a new practice", false, QStringLiteral("Database not created. Error: ") + diskFull},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(documents()).removeRecursively();
        // The folder exists in both cases, so they differ only in whether the database file is
        // there.
        ASSERT_TRUE(QDir().mkpath(documents()));
        if (c.practiceThere)
            makeDatabase(documents(), QStringLiteral("Ana"));
        const QMap<QString, QByteArray> before = filesIn(documents());
        const qsizetype shownBefore = scriptedDialogs().messages().size();
        {
            // Held only for the run itself, so that the snapshot taken afterwards reads the folder
            // under normal conditions.
            const FullDisk full;
            EXPECT_FALSE(StartUp::run(app()));
        }
        EXPECT_FALSE(app().QelDB.IsOpen());
        EXPECT_EQ(scriptedDialogs().messages().mid(shownBefore), QStringList{c.message});
        // For the new practice the snapshot is empty, so this also shows that no started database
        // file was left.
        EXPECT_EQ(filesIn(documents()), before);
    }
}

TEST_F(StartUpTest, AFileThatIsNoPracticeDatabaseEndsStartUpNamedAndAsItWas)
{
    ASSERT_TRUE(QDir().mkpath(documents()));
    const QString file = QDir(documents()).filePath(QelDatabase::FileName);
    const QString putABackupInPlace = QStringLiteral(
        "Para seguir, pon una copia de seguridad en su lugar con el nombre Solstra2.sqlite y vuelve a abrir la aplicación.");
    struct Case {
        const char* name;
        QByteArray contents;
        QString message;
    };
    // The two files get different messages: nothing can be told from an empty one, while the text
    // (19 bytes repeated 300 times, 5700 in all) has contents that do not open with the key.
    const Case cases[] = {
        {"empty", {},
         QStringLiteral("Error: el archivo de la base de datos %1 está vacío o dañado; se dejó como estaba. ").arg(file)
             + putABackupInPlace},
        {"a text file", QByteArray("Lista de pacientes\n").repeated(300),
         QStringLiteral("Error: el archivo %1 no es una base de datos de la práctica o se creó con otra clave; se dejó como "
                        "estaba. ")
                 .arg(file)
             + putABackupInPlace},
    };
    qsizetype shown = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            // The inner scope closes the file, so its bytes are on disk before start-up looks at
            // it.
            QFile written(file);
            ASSERT_TRUE(written.open(QIODevice::WriteOnly));
            written.write(c.contents);
        }
        // Only a practice file is made private: anything else keeps the mode it had.
        ASSERT_EQ(chmod(QFile::encodeName(file).constData(), 0644), 0);
        EXPECT_FALSE(StartUp::run(app()));
        EXPECT_FALSE(app().QelDB.IsOpen());
        // The counter rises before the comparison, so each case must add exactly one message to
        // those already shown.
        ASSERT_EQ(scriptedDialogs().messages().size(), ++shown);
        EXPECT_EQ(scriptedDialogs().messages().last(), c.message);
        // The engine may have touched the file before refusing it, but no log or journal may
        // remain beside it.
        EXPECT_EQ(QDir(documents()).entryList(QDir::Files), QStringList{QelDatabase::FileName});
        QFile kept(file);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), c.contents);
        // start-up makes a practice's files 0600, so an unchanged 0644 shows that the refusal came
        // before any change of mode.
        EXPECT_EQ(modeOf(file), 0644);
    }
}

TEST_F(StartUpTest, DataFolderThatIsAFileIsReported)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(documents()).absolutePath()));
    // A file at the path of the data folder keeps it from being created. Only its parent is made
    // beforehand, so nothing else can be the cause.
    QFile blocker(documents());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    const DataFolders::Choice choice = DataFolders::choose(QByteArrayLiteral("key"));
    // An empty folder together with an error means there is nowhere to work. A failed move
    // differs: it still gives a usable folder, and a warning.
    EXPECT_TRUE(choice.folder.isEmpty());
    EXPECT_EQ(choice.error, QStringLiteral("No se pudo crear la carpeta de datos %1.").arg(documents()));
}

// Installs twice. Between the two runs one font is overwritten and another deleted, so the second
// run has one file to leave alone and one to bring back.
TEST_F(StartUpTest, FontsAreCopiedOnceAndNeverReplaced)
{
    QString error;
    ASSERT_TRUE(FontInstaller::install(&error)) << error.toStdString();
    const QString folder = FontInstaller::folder();
    EXPECT_TRUE(folder.startsWith(homePath()));
    for (const QString& font : FontInstaller::FontFiles) {
        QFile copy(QDir(folder).filePath(font));
        ASSERT_TRUE(copy.open(QIODevice::ReadOnly)) << font.toStdString();
        // "OTTO" is the signature at the start of OpenType fonts with CFF outlines, so the copy is
        // checked to be a font and not just a file with the right name.
        EXPECT_TRUE(copy.read(4) == QByteArrayLiteral("OTTO")) << font.toStdString() << " is an OpenType font";
    }

    // The first font is edited and the last is removed, which needs a list of at least two names
    // to be two different files.
    const QString edited = QDir(folder).filePath(FontInstaller::FontFiles.first());
    {
        QFile file(edited);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("the user's own file");
    }
    QFile::remove(QDir(folder).filePath(FontInstaller::FontFiles.last()));
    // Also succeeds when most files are already there: an existing copy is not a failure.
    ASSERT_TRUE(FontInstaller::install(&error)) << error.toStdString();
    QFile file(edited);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("the user's own file"));
    EXPECT_TRUE(QFileInfo::exists(QDir(folder).filePath(FontInstaller::FontFiles.last())));
}

TEST_F(StartUpTest, UnwritableFontsFolderIsReported)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(FontInstaller::folder()).absolutePath()));
    // As with the data folder, a file in its place makes the folder impossible to create.
    QFile blocker(FontInstaller::folder());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QString error;
    EXPECT_FALSE(FontInstaller::install(&error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("No se pudo crear la carpeta de fuentes"))) << error.toStdString();
}

// Only a setting of exactly 15 bytes is taken. Every four Base64 characters give three bytes, less
// one for each "=": 20 characters without padding give 15, 20 with one "=" give 14, and 24 with
// two give 16.
TEST_F(StartUpTest, KeyComesFromTheSettingWhenSet)
{
    struct Case {
        const char* name;
        // nullopt leaves the variable unset, which is not the same as setting it to an empty
        // value.
        std::optional<QByteArray> setting;
        int expectedLength;
    };
    const Case cases[] = {
        {"built in", std::nullopt, 15},
        {"setting", QByteArrayLiteral("dGVzdC1rZXktb2Ytc29s"), 15},
        {"not Base64", QByteArrayLiteral("not base64 at all!!"), 0},
        {"one byte", QByteArrayLiteral("QQ=="), 0},
        {"14 bytes", QByteArrayLiteral("dGVzdC1rZXktb2Ytc28="), 0},
        {"16 bytes", QByteArrayLiteral("b3RoZXIta2V5LW9mLXNvbA=="), 0},
    };
    for (const Case& c : cases) {
        // The optional lets the variable be set only for the cases that have one; it is destroyed
        // at the end of each round, which restores the environment for the next.
        std::optional<EnvironmentVariable> variable;
        if (c.setting)
            variable.emplace("SANVORA_DB_KEY", *c.setting);
        else
            qunsetenv("SANVORA_DB_KEY");
        QString error;
        const QByteArray key = DatabaseKey::build(&error);
        EXPECT_EQ(key.size(), c.expectedLength) << c.name;
        // An error and a key exclude each other: either the key has its 15 bytes and the error is
        // empty, or the key is empty and the error says why.
        EXPECT_EQ(error.isEmpty(), c.expectedLength > 0) << c.name;
        if (c.setting && c.expectedLength) {
            EXPECT_EQ(key, QByteArray::fromBase64(*c.setting)) << c.name;
        }
    }
}

TEST_F(StartUpTest, CreatesThenReopensAndRefusesAnotherKey)
{
    // Without the setting the built-in key is used, both by start-up and by patientIn.
    qunsetenv("SANVORA_DB_KEY");
    EnvironmentVariable password("SANVORA_DEFAULT_PASSWORD", "s3creta");
    ASSERT_TRUE(StartUp::run(app())) << scriptedDialogs().messages().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(app().Carpeta, documents());
    EXPECT_EQ(app().Archivo, QDir(documents()).filePath(QStringLiteral("Solstra2.sqlite")));
    ASSERT_TRUE(app().QelDB.SQLExecute(QStringLiteral("INSERT INTO paciente (paciente_ID, paciente_nombre) VALUES (1, 'Ana')")));
    // Closed so that the next run opens the file afresh, as a new start of the program would.
    app().QelDB.Close();

    ASSERT_TRUE(StartUp::run(app()));
    // Finding the patient shows that the second run opened the existing practice instead of
    // creating a new one.
    EXPECT_EQ(patientIn(documents()), QStringLiteral("Ana"));
    app().QelDB.Close();

    {
        // This key has 20 characters and so a valid length: the refusal comes from trying it on
        // the file, not from the check of the setting.
        EnvironmentVariable otherKey("SANVORA_DB_KEY", "b3RoZXIta2V5LW9mLXNv");
        EXPECT_FALSE(StartUp::run(app()));
        EXPECT_FALSE(app().QelDB.IsOpen());
        // One message in all, so the two successful runs before it said nothing.
        ASSERT_EQ(scriptedDialogs().messages().size(), 1);
        EXPECT_TRUE(scriptedDialogs().messages().first().startsWith(
            QStringLiteral("Error: el archivo %1 no es una base de datos de la práctica o se creó con otra clave")
                .arg(QDir(documents()).filePath(QelDatabase::FileName))));
    }
    // The scope has ended and the other key is unset again, so this reads with the built-in key
    // and shows that the refused attempt left the practice intact.
    EXPECT_EQ(patientIn(documents()), QStringLiteral("Ana"));
}

// A key setting of the wrong length would create a practice under a key the user never meant:
// start-up refuses it, says what the setting must be, and makes no folder or file.
TEST_F(StartUpTest, AKeySettingOfTheWrongLengthIsRefusedBeforeAnythingIsCreated)
{
    // One byte, 16 bytes and text that is not Base64: too short, too long and unreadable all get
    // the same message.
    for (const char* setting : {"QQ==", "b3RoZXIta2V5LW9mLXNvbA==", "no es Base64"}) {
        SCOPED_TRACE(setting);
        EnvironmentVariable key("SANVORA_DB_KEY", setting);
        const qsizetype shownBefore = scriptedDialogs().messages().size();
        EXPECT_FALSE(StartUp::run(app()));
        EXPECT_FALSE(app().QelDB.IsOpen());
        EXPECT_EQ(scriptedDialogs().messages().mid(shownBefore),
                  QStringList{QStringLiteral("Error: SANVORA_DB_KEY no es una clave válida: debe tener 20 caracteres Base64 "
                                             "(15 bytes). Corrígela o quítala y vuelve a abrir la aplicación.")});
        // The folder itself must be missing, so the key has to be checked before the data folder
        // is chosen, since choosing creates it.
        EXPECT_FALSE(QFileInfo::exists(documents()));
    }
}

// No other account on the machine can read the practice: the data folder is the user's alone, and
// so are the database and the logs the engine keeps beside it, whether the practice is new, or
// was found readable by others (copied in, or made by an older version).
TEST_F(StartUpTest, ThePracticeFilesAreTheUsersAlone)
{
    const QString file = QDir(documents()).filePath(QelDatabase::FileName);
    // Expects app().QelDB to be open, and closes it at the end so that the loop below can change
    // the mode and start again.
    const auto expectPrivate = [&](const char* when) {
        SCOPED_TRACE(when);
        // The insert makes the engine write, so that its two log files are there when their modes
        // are read. They must be read before Close, after which the logs may be gone.
        ASSERT_TRUE(app().QelDB.SQLExecute(QStringLiteral("INSERT INTO paciente (paciente_nombre) VALUES ('Ana')")));
        EXPECT_EQ(modeOf(documents()), 0700);
        for (const QString& path : {file, file + QStringLiteral("-wal"), file + QStringLiteral("-shm")})
            EXPECT_EQ(modeOf(path), 0600) << path.toStdString();
        app().QelDB.Close();
    };

    ASSERT_TRUE(StartUp::run(app())) << scriptedDialogs().messages().join(QLatin1Char('\n')).toStdString();
    expectPrivate("a new practice");

    // Readable by all, writable by all, and readable by the group only: each must be narrowed to
    // 0600 when the practice is opened.
    for (const int found : {0644, 0666, 0640}) {
        ASSERT_EQ(chmod(QFile::encodeName(file).constData(), mode_t(found)), 0);
        ASSERT_TRUE(StartUp::run(app())) << scriptedDialogs().messages().join(QLatin1Char('\n')).toStdString();
        // Printed in base 8, so a failure is traced as "644" and not as the decimal 420.
        expectPrivate(QByteArray::number(found, 8).constData());
    }
    EXPECT_TRUE(scriptedDialogs().messages().isEmpty());
}

// The secret settings are read once and leave the environment, so no program the application
// starts (the viewer, the file manager, the capture application) receives them: whether they made
// a new practice or an existing one is opened.
TEST_F(StartUpTest, TheSecretSettingsAreNotHandedToStartedPrograms)
{
    const char* const secrets[] = {"SANVORA_DB_KEY", "SANVORA_DEFAULT_USER", "SANVORA_DEFAULT_PASSWORD"};
    // The first round creates the practice; the second finds it, as nothing is removed in between.
    // The variables are set anew each time because start-up takes them away.
    for (const char* practice : {"new", "existing"}) {
        SCOPED_TRACE(practice);
        EnvironmentVariable key("SANVORA_DB_KEY", "dGVzdC1rZXktb2Ytc29s");
        EnvironmentVariable user("SANVORA_DEFAULT_USER", "dra.robles");
        EnvironmentVariable password("SANVORA_DEFAULT_PASSWORD", "s3creta");
        ASSERT_TRUE(StartUp::run(app())) << scriptedDialogs().messages().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(app().x7, QByteArray::fromBase64("dGVzdC1rZXktb2Ytc29s"));
        for (const char* secret : secrets) {
            EXPECT_FALSE(qEnvironmentVariableIsSet(secret)) << secret;
            // This is the environment a QProcess passes on by default, so it is checked besides
            // Qt's own view of the variable.
            EXPECT_FALSE(QProcessEnvironment::systemEnvironment().contains(QString::fromLatin1(secret))) << secret;
        }
        QString readFailure;
        // The settings must have been used before they were removed: the account they name can
        // sign in. In the second round this also shows that the account was stored in the
        // practice.
        EXPECT_TRUE(SignIn::check(app().QelDB, QStringLiteral("dra.robles"), QStringLiteral("s3creta"), &readFailure).has_value())
            << readFailure.toStdString();
        app().QelDB.Close();
    }
}

// A practice file marked read-only would let the user sign in and then refuse every save: start-up
// says so in Spanish, with the file and what to do, ends, and leaves nothing beside the file.
TEST_F(StartUpTest, AReadOnlyPracticeFileIsSaidAtStartUp)
{
    makeDatabase(documents(), QStringLiteral("Ana"));
    const QString file = QDir(documents()).filePath(QelDatabase::FileName);
    // Changed before the listing is taken and after makeDatabase is done, so the listing holds
    // just what start-up finds.
    ASSERT_EQ(chmod(QFile::encodeName(file).constData(), 0444), 0);
    const QStringList before = QDir(documents()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    EXPECT_FALSE(StartUp::run(app()));
    EXPECT_FALSE(app().QelDB.IsOpen());
    EXPECT_EQ(scriptedDialogs().messages(),
              QStringList{QStringLiteral("Error: el archivo de la base de datos %1 es de solo lectura, y en él no se podría "
                                         "guardar nada; se dejó como estaba. Dale a tu usuario permiso de escritura sobre "
                                         "ese archivo y vuelve a abrir la aplicación.")
                              .arg(file)});
    // Opening a database can create log files beside it; none may remain after the refusal.
    EXPECT_EQ(QDir(documents()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    EXPECT_EQ(modeOf(file), 0444);
}

// A page damaged after the file opened (here the settings) is said in Spanish: which file, and
// that a backup goes in its place.
TEST_F(StartUpTest, ADamagedPageMetAfterStartUpIsExplained)
{
    makeDatabase(documents(), QStringLiteral("Ana"));
    // Only the config table is damaged, so the file still opens and the fault appears when
    // start-up reads the settings.
    UntidyFiles::damageTable(documents(), practiceKey(), QStringLiteral("config"));
    const QString file = QDir(documents()).filePath(QelDatabase::FileName);

    // The result is not checked, since the damage is met after the database has opened; the test
    // is about the explanation.
    StartUp::run(app());
    ASSERT_FALSE(scriptedDialogs().messages().isEmpty());
    // Only the first message is compared, because other reads of the same table may fail and add
    // their own.
    EXPECT_EQ(scriptedDialogs().messages().first(),
              QStringLiteral("DB Error: el archivo de la base de datos %1 está dañado (database disk image is malformed). "
                             "Para seguir, cierra la aplicación, pon una copia de seguridad en su lugar con el nombre "
                             "Solstra2.sqlite y vuelve a abrirla.")
                  .arg(file));
    // start-up may have left the database open despite the damage, so it is closed here.
    app().QelDB.Close();
}
