#include "DatabaseTest.h"

#include "BackgroundWork.h"
#include "SlowDisk.h"

#include "database/LockWait.h"

#include <QElapsedTimer>
#include <QProcess>

namespace {

constexpr int HoldMs = 3000;

} // namespace

// Another program (a real second process, as the sqlcipher shell would be) holds the practice's
// write lock while the window stores.
class AnotherProgramsLockTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        execute(QStringLiteral("INSERT INTO paciente (paciente_ID, paciente_telefonos) VALUES (1, '555')"));
        database().setLockNotice([this](const QString& text) { notices.append(text); });
    }

    void TearDown() override
    {
        if (holder.state() != QProcess::NotRunning)
            holder.waitForFinished(HoldMs * 4);
        database().setLockNotice({});
        DatabaseTest::TearDown();
    }

    // Returns once the other program holds the lock, which it lets go after `ms`.
    void holdTheLock(int ms)
    {
        holder.start(QStringLiteral(SECOND_PROGRAM), {QStringLiteral("holder"), dataFolder(), QString::number(ms)});
        ASSERT_TRUE(holder.waitForStarted());
        holder.write(testKey().toBase64() + '\n');
        holder.closeWriteChannel();
        ASSERT_TRUE(holder.waitForReadyRead(30000)) << holder.readAllStandardError().toStdString();
        ASSERT_EQ(holder.readLine().trimmed(), QByteArray("held"));
    }

    QProcess holder;
    QStringList notices;
};
BACKGROUND_WORK_SUITE(AnotherProgramsLockTest);

// A store, alone or in a transaction, waits for the lock while the window draws, tells what waits
// and why, and is stored as soon as the other program lets go.
TEST_F(AnotherProgramsLockTest, AStoreWaitsWhileTheWindowDrawsAndIsStoredOnceTheLockGoes)
{
    const std::pair<const char*, std::function<bool()>> stores[] = {
        {"La ficha del paciente",
         [this] {
             return database().SQLExecute(QStringLiteral("UPDATE paciente SET paciente_telefonos = '777' WHERE paciente_ID = 1"));
         }},
        // A transaction takes the lock before it says what it stores.
        {"Lo que escribiste",
         [this] {
             return database().SQLBeginTransaction()
                 && database().SQLExecute(QStringLiteral("UPDATE paciente SET paciente_telefonos = '888' WHERE paciente_ID = 1"))
                 && database().SQLEndTransaction();
         }},
    };
    for (const auto& [waiting, store] : stores) {
        SCOPED_TRACE(waiting);
        notices.clear();
        holdTheLock(HoldMs);
        bool stored = false;
        QElapsedTimer waited;
        waited.start();
        const double stall = longestStallDuring([&] { stored = store(); });
        EXPECT_TRUE(stored) << database().ErrorMessage().toStdString();
        EXPECT_GE(waited.elapsed(), HoldMs / 2) << "stored while the other program held the lock";
        EXPECT_LT(stall, WaitedForTheDisk / 4) << "the window stopped drawing while the store waited";
        ASSERT_GE(notices.size(), 2);
        EXPECT_EQ(notices.first(), QStringLiteral("Otro programa está usando el archivo del consultorio. %1 se guardará en "
                                                  "cuanto lo deje.")
                                       .arg(QString::fromUtf8(waiting)));
        EXPECT_EQ(notices.last(), QString()) << "the notice stayed after the store";
        ASSERT_TRUE(holder.state() == QProcess::NotRunning || holder.waitForFinished(HoldMs * 4));
    }
    EXPECT_EQ(reader().SQLSelect(QStringLiteral("SELECT paciente_telefonos FROM paciente WHERE paciente_ID = 1"))
                  ->Text(QStringLiteral("paciente_telefonos")),
              QStringLiteral("888"));
}

// What a notice names, by the table written.
TEST(LockWaitTest, TheNoticeNamesWhatWaits)
{
    const std::pair<const char*, const char*> cases[] = {
        {"UPDATE paciente SET paciente_telefonos = ?", "La ficha del paciente"},
        {"INSERT INTO ne (ne_ID) VALUES (?)", "La nota de evolución"},
        {"insert or replace into \"receta\" (re_ID) values (?)", "La receta"},
        {"DELETE FROM imagenes WHERE img_ID = ?", "El documento con imágenes"},
        {"BEGIN IMMEDIATE TRANSACTION", "Lo que escribiste"},
    };
    for (const auto& [sql, named] : cases)
        EXPECT_EQ(LockWait::describe(QString::fromUtf8(sql)), QString::fromUtf8(named)) << sql;
    EXPECT_EQ(LockWait::noticeFor(QStringLiteral("UPDATE ne SET ne_s = ?"), true),
              QStringLiteral("La nota de evolución se guardará en cuanto terminen de guardarse las imágenes."));
}
