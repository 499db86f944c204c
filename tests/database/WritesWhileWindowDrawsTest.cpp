#include "DatabaseTest.h"

#include "BackgroundWork.h"
#include "SlowDisk.h"

#include "database/WritesWhileWindowDraws.h"

namespace {

const QString Listed = QStringLiteral("SELECT nombre FROM menu_valores WHERE categoria = 'prueba'");

} // namespace

class WritesWhileWindowDrawsTest : public DatabaseTest {
protected:
    QString listed()
    {
        return scalar(QStringLiteral("SELECT group_concat(nombre) AS value FROM menu_valores WHERE categoria = 'prueba'"));
    }
};
BACKGROUND_WORK_SUITE(WritesWhileWindowDrawsTest);

// A store that waits for the disk waits off the window's thread, and is on the disk when it
// returns; what the window's lists keep of the table is read again.
TEST_F(WritesWhileWindowDrawsTest, AStoreWaitsForTheDiskWhileTheWindowDraws)
{
    ColumnWrites& writes = database().columnWrites();
    const QSet<QString> read = writes.columnsRead(Listed);
    const quint64 readAt = writes.now();
    bool stored = false;
    const double stall = longestStallOnSlowDisk(database().FilePath(), testKey(), [&] {
        const WritesWhileWindowDraws onTheDisk(database());
        stored = database().SQLExecute(QStringLiteral("INSERT INTO menu_valores (categoria, nombre) VALUES ('prueba', ?)"),
                                       {QStringLiteral("uno")});
    });
    EXPECT_TRUE(stored) << database().ErrorMessage().toStdString();
    EXPECT_LT(stall, WaitedForTheDisk) << "the window waited for the disk";
    EXPECT_EQ(reader().SQLSelect(Listed)->Text(QStringLiteral("nombre")), QStringLiteral("uno"));
    EXPECT_TRUE(writes.writtenSince(readAt, read)) << "a list would keep what it read before the store";
}

// What a transaction holds stays in it, a failed store says the engine's reason, and once the
// scope ends the window's connection writes itself again.
TEST_F(WritesWhileWindowDrawsTest, TransactionsStayWholeAndFailuresAreSaid)
{
    execute(QStringLiteral("CREATE TRIGGER bloqueo BEFORE INSERT ON menu_valores WHEN NEW.nombre = 'bloqueado' "
                           "BEGIN SELECT RAISE(ABORT, 'no se guarda'); END"));
    {
        const WritesWhileWindowDraws onTheDisk(database());
        execute(QStringLiteral("BEGIN"));
        execute(QStringLiteral("INSERT INTO menu_valores (categoria, nombre) VALUES ('prueba', 'dentro')"));
        execute(QStringLiteral("ROLLBACK"));
        EXPECT_EQ(listed(), QString()) << "a statement of the transaction was committed elsewhere";

        EXPECT_FALSE(database().SQLExecute(
            QStringLiteral("INSERT INTO menu_valores (categoria, nombre) VALUES ('prueba', 'bloqueado')")));
        EXPECT_EQ(database().ErrorMessage(), QStringLiteral("no se guarda"));
    }
    // The window's own connection, waiting for the lock, tells what waits.
    QStringList notices;
    database().setLockNotice([&notices](const QString& text) { notices.append(text); });
    {
        const HeldWriteLock slowDisk(database().FilePath(), testKey(), SlowDiskHold);
        ASSERT_TRUE(slowDisk.held());
        execute(QStringLiteral("INSERT INTO menu_valores (categoria, nombre) VALUES ('prueba', 'fuera')"));
    }
    database().setLockNotice({});
    EXPECT_FALSE(notices.isEmpty()) << "written elsewhere after the scope ended";
    EXPECT_EQ(listed(), QStringLiteral("fuera"));
}
