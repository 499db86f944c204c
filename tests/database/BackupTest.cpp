#include "DatabaseTest.h"

#include "database/Respaldo.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

class BackupTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        execute(QStringLiteral("INSERT INTO paciente (paciente_ID, paciente_nombre, foto) VALUES (1, 'Ana', ?)"),
                {QByteArray(3000, '\x07')});
    }

    QString backupPath() const { return QDir(homePath()).filePath(QStringLiteral("Desktop/Solstra2.sqlite")); }

    // The patients of a backup file, read with the practice key.
    QStringList patientsIn(const QString& folder)
    {
        QelDatabase copy;
        QString failure;
        EXPECT_TRUE(copy.SQLite(folder, testKey(), {}, &failure)) << failure.toStdString();
        QStringList names;
        std::optional<RecordSet> rows = copy.SQLSelect(QStringLiteral("SELECT * FROM paciente ORDER BY paciente_ID"));
        for (; rows && !rows->AfterLastRow(); rows->MoveNext())
            names << rows->Text(QStringLiteral("paciente_nombre")) + QLatin1Char(':') + QString::number(rows->Bytes(QStringLiteral("foto")).size());
        return names;
    }
};

TEST_F(BackupTest, CopyOpensWithTheKeyAndHoldsTheSameRows)
{
    QString failure;
    ASSERT_TRUE(database().Backup(backupPath(), &failure)) << failure.toStdString();
    EXPECT_EQ(patientsIn(QFileInfo(backupPath()).absolutePath()), QStringList{QStringLiteral("Ana:3000")});

    QelDatabase withWrongKey;
    EXPECT_FALSE(withWrongKey.SQLite(QFileInfo(backupPath()).absolutePath(), QByteArrayLiteral("other"), {}, &failure));
    EXPECT_EQ(QDir(QFileInfo(backupPath()).absolutePath()).entryList(QDir::Files), QStringList{QStringLiteral("Solstra2.sqlite")})
        << "no working file is left beside the copy";
}

TEST_F(BackupTest, ReplacesAnOlderCopyWhole)
{
    {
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
    for (const QString& target : {live, live + QStringLiteral("-wal"), live + QStringLiteral("-shm"),
                                  dataFolder() + QStringLiteral("/../Sanvora/Solstra2.sqlite")}) {
        QString failure;
        EXPECT_FALSE(database().Backup(target, &failure)) << target.toStdString();
        EXPECT_EQ(failure, QStringLiteral("The backup cannot replace the open database. Choose another file."));
    }
    EXPECT_EQ(patientsIn(dataFolder()), QStringList{QStringLiteral("Ana:3000")});
}

TEST_F(BackupTest, WindowAsksForTheTargetAndReportsTheOutcome)
{
    Respaldo window(database());
    window.show();
    EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("RutaCarpeta"))->text(), QStringLiteral("No existe la carpeta."));

    auto* backup = window.findChild<QPushButton*>(QStringLiteral("BotonRespaldo"));
    ASSERT_TRUE(backup);
    scriptedDialogs().expectSaveFile(QString()); // cancelled: nothing happens
    scriptedDialogs().expectSaveFile(backupPath());
    scriptedDialogs().expectSaveFile(database().FilePath());
    backup->click();
    backup->click();
    backup->click();

    ASSERT_EQ(scriptedDialogs().fileChoices().size(), 3);
    EXPECT_EQ(scriptedDialogs().fileChoices().first().suggestedName, QStringLiteral("Solstra2.sqlite"));
    EXPECT_EQ(scriptedDialogs().messages(),
              (QStringList{QStringLiteral("Backup finished."),
                           QStringLiteral("The backup cannot replace the open database. Choose another file.")}));
    EXPECT_TRUE(QFileInfo::exists(backupPath()));
}

TEST_F(BackupTest, WindowShowsAndOpensTheGoogleDriveDataFolder)
{
    const QString folder = QDir(homePath()).filePath(QStringLiteral("Google Drive/Sanvora"));
    ASSERT_TRUE(QDir().mkpath(folder));
    Respaldo& window = Respaldo::showShared(database());
    EXPECT_EQ(&Respaldo::showShared(database()), &window) << "one shared window";
    EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("RutaCarpeta"))->text(), QDir::toNativeSeparators(folder));

    auto* open = window.findChild<QToolButton*>(QStringLiteral("AbrirCarpeta"));
    ASSERT_TRUE(open && open->isVisible());
    emit open->pressed();
    EXPECT_EQ(desktop().shownFolders(), QStringList{folder});
    window.close();
}
