#include "DatabaseTest.h"

#include "BackgroundWork.h"

#include "database/KeyedFile.h"
#include "database/LatestQuery.h"

#include <QSignalSpy>
#include <QTest>
#include <ctime>
#include <sqlcipher/sqlite3.h>

namespace {

// Counts to three million before giving its one row: far longer than a frame.
const QString SlowStatement = QStringLiteral(
    "WITH RECURSIVE counted(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM counted WHERE n < 3000000) "
    "SELECT ? AS said FROM counted WHERE n = 3000000");

QueryRows reported(const QSignalSpy& spy, int index)
{
    return spy.at(index).at(0).value<QueryRows>();
}

// The processor time this thread has spent: what the window's thread worked, not what it waited.
double threadMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

} // namespace


class LatestQueryTest : public DatabaseTest {};
BACKGROUND_WORK_SUITE(LatestQueryTest);

TEST_F(LatestQueryTest, AQuickStatementReportsAtOnceAndAFailedOneSaysWhy)
{
    LatestQuery query(database());
    QSignalSpy finished(&query, &LatestQuery::finished);
    query.run(QStringLiteral("SELECT ? AS said"), {QStringLiteral("hola")});
    ASSERT_EQ(finished.count(), 1);
    EXPECT_FALSE(query.pending());
    EXPECT_EQ(reported(finished, 0).rows, QList<QStringList>{{QStringLiteral("hola")}});

    query.run(QStringLiteral("SELECT nothing FROM nowhere"));
    ASSERT_EQ(finished.count(), 2);
    EXPECT_EQ(reported(finished, 1).outcome, QueryRows::Outcome::Failed);
    EXPECT_TRUE(reported(finished, 1).errorMessage.contains(QStringLiteral("nowhere")));
}

TEST_F(LatestQueryTest, ASlowStatementLeavesTheWindowAndOnlyTheLatestReports)
{
    LatestQuery query(database());
    QSignalSpy finished(&query, &LatestQuery::finished);
    query.run(SlowStatement, {QStringLiteral("first")});
    EXPECT_TRUE(query.pending());
    EXPECT_EQ(finished.count(), 0) << "the window did not wait for it";

    query.run(SlowStatement, {QStringLiteral("second")}); // interrupts the first
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished.count() > 0; }, 20000));
    // The reading thread works in order: a result of the first would have come before.
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(reported(finished, 0).rows, QList<QStringList>{{QStringLiteral("second")}});
    EXPECT_FALSE(query.pending());

    // Closing the database ends a statement still running, without a report.
    query.run(SlowStatement, {QStringLiteral("third")});
    database().Close();
    EXPECT_FALSE(query.pending());
    EXPECT_EQ(finished.count(), 1);
}

// Every patient of a large practice never reads within a frame: the window spends its budget on
// such a statement once, not on every list it fills, until the statement reads quickly again.
TEST_F(LatestQueryTest, AStatementPastTheBudgetStartsOffTheWindowUntilItReadsWithinIt)
{
    execute(QStringLiteral("CREATE TABLE bound (n INTEGER)"));
    execute(QStringLiteral("INSERT INTO bound VALUES (3000000)"));
    const QString counting = QStringLiteral(
        "WITH RECURSIVE counted(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM counted WHERE n < (SELECT n FROM bound)) "
        "SELECT count(*) FROM counted");
    LatestQuery query(database());
    QSignalSpy finished(&query, &LatestQuery::finished);
    const auto untilReported = [&](int count) { return QTest::qWaitFor([&] { return finished.count() == count; }, 20000); };

    query.run(counting);
    ASSERT_TRUE(query.pending());
    ASSERT_TRUE(untilReported(1));

    const double before = threadMilliseconds();
    query.run(counting);
    const double spent = threadMilliseconds() - before;
    EXPECT_TRUE(query.pending());
    EXPECT_LT(spent, double(LatestQuery::WindowBudget.count()) / 2) << "the window ran it again";
    ASSERT_TRUE(untilReported(2));
    EXPECT_EQ(reported(finished, 1).rows, QList<QStringList>{{QStringLiteral("3000000")}});

    // Quick now: read once more off the window, then on the window again, at once. A loaded
    // machine may stretch a read off the window past the budget: it is read there again until
    // one read within it.
    execute(QStringLiteral("UPDATE bound SET n = 1"));
    query.run(counting);
    EXPECT_TRUE(query.pending()) << "started on the window before it was known to be quick";
    int reports = 3;
    ASSERT_TRUE(untilReported(reports));
    for (int attempt = 0; attempt < 20; ++attempt) {
        query.run(counting);
        if (!query.pending())
            break;
        ASSERT_TRUE(untilReported(++reports));
    }
    EXPECT_FALSE(query.pending()) << "a quick statement kept off the window";
    ASSERT_EQ(finished.count(), reports + 1);
    EXPECT_EQ(reported(finished, reports).rows, QList<QStringList>{{QStringLiteral("1")}});
}

// A statement kept off the window runs on the background reader however quick it is, and hands
// back a BLOB value as its bytes, unchanged.
TEST_F(LatestQueryTest, AnOffWindowStatementNeverRunsOnTheWindowAndKeepsBytesAsStored)
{
    static constexpr char Stored[] = "\xff\xd8\xff\x00\x80 not text";
    const QByteArray bytes(Stored, sizeof Stored - 1);
    ASSERT_TRUE(database().SQLExecute(QStringLiteral("CREATE TABLE held (picture BLOB, name TEXT)")));
    ASSERT_TRUE(database().SQLExecute(QStringLiteral("INSERT INTO held VALUES (?, 'uno')"), {bytes}));
    LatestQuery query(database(), nullptr, LatestQuery::Start::OffWindow);
    QSignalSpy finished(&query, &LatestQuery::finished);
    query.run(QStringLiteral("SELECT picture, name FROM held"));
    EXPECT_EQ(finished.count(), 0) << "read on the window's thread";
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished.count() > 0; }));
    const QueryRows rows = reported(finished, 0);
    EXPECT_EQ(rows.blob(0, 0), bytes);
    EXPECT_EQ(rows.rows, QList<QStringList>{(QStringList{QString(), QStringLiteral("uno")})});
    EXPECT_TRUE(rows.blob(0, 1).isEmpty());
}

TEST_F(LatestQueryTest, AResultIsKeptUntilAColumnItReadsIsWritten)
{
    ColumnWrites& writes = database().columnWrites();
    const QSet<QString> read =
        writes.columnsRead(QStringLiteral("SELECT nombre FROM menu_valores WHERE categoria='dx' GROUP BY nombre"));
    EXPECT_EQ(read, (QSet<QString>{QStringLiteral("menu_valores.nombre"), QStringLiteral("menu_valores.categoria")}));

    struct Case {
        const char* statement;
        bool changes;
    };
    const Case cases[] = {
        {"UPDATE menu_valores SET parametro1 = 'x'", false},
        {"INSERT INTO paciente (paciente_ID) VALUES (40)", false},
        {"UPDATE paciente SET hc_dx_uno = 'Asma'", false},
        {"UPDATE menu_valores SET nombre = nombre || '' WHERE id = 1", true},
        {"INSERT INTO menu_valores (categoria, nombre) VALUES ('otra', 'x')", true},
        {"DELETE FROM menu_valores WHERE categoria = 'otra'", true},
    };
    for (const Case& c : cases) {
        const quint64 stamp = writes.now();
        execute(QString::fromLatin1(c.statement));
        EXPECT_EQ(writes.writtenSince(stamp, read), c.changes) << c.statement;
    }

    // Read inside an open transaction, a result is not kept past its end, committed or not.
    for (const char* end : {"COMMIT", "ROLLBACK"}) {
        execute(QStringLiteral("BEGIN"));
        execute(QStringLiteral("UPDATE menu_valores SET nombre = 'y' WHERE id = 1"));
        const quint64 readInside = writes.now();
        EXPECT_FALSE(writes.writtenSince(readInside, read));
        execute(QString::fromLatin1(end));
        EXPECT_TRUE(writes.writtenSince(readInside, read)) << end;
    }

    // Nothing read from another database, or an earlier opening of this one, is kept.
    const quint64 beforeReopening = writes.now();
    database().Close();
    QString failure;
    ASSERT_TRUE(database().SQLite(dataFolder(), testKey(), {}, &failure)) << failure.toStdString();
    EXPECT_TRUE(database().columnWrites().writtenSince(beforeReopening, read));
}

TEST_F(LatestQueryTest, KeptRowsAreReportedAgainUntilWhatTheyReadChangesHereOrInAnotherConnection)
{
    execute(QStringLiteral("INSERT INTO menu_valores (categoria, nombre) VALUES ('kept', 'a')"));
    LatestQuery query(database());
    query.setKeepsRows(true);
    QSignalSpy finished(&query, &LatestQuery::finished);
    int reads = 0; // the shape runs on rows that were read, never on kept ones
    const auto listKept = [&](const QString& category) {
        query.run(QStringLiteral("SELECT nombre FROM menu_valores WHERE categoria = ? ORDER BY nombre"), {category},
                  [&reads](QueryRows&) { ++reads; });
        return finished.isEmpty() ? QList<QStringList>{} : reported(finished, int(finished.count()) - 1).rows;
    };
    const QString kept = QStringLiteral("kept");

    EXPECT_EQ(listKept(kept), QList<QStringList>{{QStringLiteral("a")}});
    EXPECT_EQ(listKept(kept), QList<QStringList>{{QStringLiteral("a")}});
    EXPECT_EQ(reads, 1) << "nothing changed: the rows were kept";
    EXPECT_EQ(finished.count(), 2);

    listKept(QStringLiteral("other"));
    EXPECT_EQ(reads, 2) << "other values are another result";

    execute(QStringLiteral("UPDATE paciente SET hc_dx_uno = 'Asma'"));
    listKept(kept);
    listKept(kept);
    EXPECT_EQ(reads, 3) << "the latest rows are kept, and a table they were not read from changes nothing";

    execute(QStringLiteral("INSERT INTO menu_valores (categoria, nombre) VALUES ('kept', 'b')"));
    EXPECT_EQ(listKept(kept), (QList<QStringList>{{QStringLiteral("a")}, {QStringLiteral("b")}}));
    EXPECT_EQ(reads, 4);

    // Another connection's commit is seen too, though the window's connection did not write.
    QString failure;
    sqlite3* other = KeyedFile::open(database().FilePath(), testKey(), KeyedFile::Mode::OpenExisting, &failure);
    ASSERT_NE(other, nullptr) << failure.toStdString();
    ASSERT_EQ(sqlite3_exec(other, "INSERT INTO menu_valores (categoria, nombre) VALUES ('kept', 'c')", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    sqlite3_close_v2(other);
    EXPECT_EQ(listKept(kept),
              (QList<QStringList>{{QStringLiteral("a")}, {QStringLiteral("b")}, {QStringLiteral("c")}}));
    EXPECT_EQ(reads, 5);
}
