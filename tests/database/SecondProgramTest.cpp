#include "DatabaseTest.h"

#include "database/KeyedFile.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

// Another program opens the practice while the application has it open: a SQLCipher tool, a
// second copy of the application. Each opens, reads and closes the file in a process of its
// own, as it would on the user's machine.
class SecondProgramTest : public DatabaseTest {
protected:
    QString databaseFile() const { return QDir(dataFolder()).filePath(QelDatabase::FileName); }

    // The application's start on a practice that is in write-ahead mode before it is opened.
    void reopen()
    {
        database().Close();
        QString failure;
        ASSERT_TRUE(database().SQLite(dataFolder(), testKey(), {}, &failure)) << failure.toStdString();
    }

    void storeName(const QString& name)
    {
        execute(QStringLiteral("INSERT OR REPLACE INTO paciente (paciente_ID, paciente_nombre) VALUES (1, ?)"), {name});
    }

    // The stored name as the other program reads it.
    QString nameReadBy(const QString& program)
    {
        QProcess process;
        process.start(QStringLiteral(SECOND_PROGRAM),
                      {program, dataFolder(), QStringLiteral("SELECT paciente_nombre AS value FROM paciente WHERE paciente_ID = 1")});
        EXPECT_TRUE(process.waitForStarted());
        process.write(testKey().toBase64() + '\n');
        process.closeWriteChannel();
        EXPECT_TRUE(process.waitForFinished(60'000));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        return QString::fromUtf8(process.readAllStandardOutput());
    }
};

TEST_F(SecondProgramTest, AnotherProgramOpeningThePracticeSeesEveryEditAndCostsNone)
{
    struct Case {
        const char* program;
        bool openedTwiceHere; // the file opened a second time by this process, as a check or a move does
    };
    for (const Case& c : {Case{"reader", false}, Case{"application", false}, Case{"reader", true}}) {
        SCOPED_TRACE(std::string(c.program) + (c.openedTwiceHere ? ", opened twice here" : ""));
        reopen();
        if (c.openedTwiceHere) {
            EXPECT_TRUE(reader().IsOpen());
        }
        storeName(QStringLiteral("EDIT TRES"));

        EXPECT_EQ(nameReadBy(QString::fromLatin1(c.program)), QStringLiteral("EDIT TRES"));
        for (const QString& log : {databaseFile() + QStringLiteral("-wal"), databaseFile() + QStringLiteral("-shm")})
            EXPECT_TRUE(QFileInfo::exists(log)) << log.toStdString() << " was removed while the application had it open";

        // Once the logs were taken from under it, this write ended the application on a signal.
        storeName(QStringLiteral("EDIT CINCO"));
        EXPECT_EQ(scalar(QStringLiteral("SELECT paciente_nombre AS value FROM paciente WHERE paciente_ID = 1")),
                  QStringLiteral("EDIT CINCO"));
        EXPECT_EQ(nameReadBy(QString::fromLatin1(c.program)), QStringLiteral("EDIT CINCO"));
    }
    database().Close();
    QelDatabase afterwards;
    QString failure;
    ASSERT_TRUE(afterwards.SQLite(dataFolder(), testKey(), {}, &failure)) << failure.toStdString();
    std::optional<RecordSet> patient = afterwards.IDPacientes(QStringLiteral("1"));
    ASSERT_TRUE(patient && !patient->AfterLastRow());
    EXPECT_EQ(patient->Text(QStringLiteral("paciente_nombre")), QStringLiteral("EDIT CINCO"));
}
