// The schema upgrade: a version-3 file climbs one step per call to the schema of a new file and
// keeps every row; other stored versions are left alone; a step that fails leaves nothing behind
// and runs again at the next call.

#include "DatabaseTest.h"
#include "Version3Database.h"

#include "database/UpgradeSteps.h"

#include <QDir>
#include <QHash>

#include <tuple>

namespace {

// Written as "table.column", the form that contents() takes for the column to leave out. A step
// that completes changes this value, so comparisons across a step skip it.
const QString VersionColumn = QStringLiteral("config.version_db");

// Where an upgraded file's declarations differ from a new file's: the older versions added the
// per-patient sequence numbers without NOT NULL and the chart's start date as TEXT.
const std::tuple<const char*, const char*, const char*> declaredDifferences[] = {
    {"ne", "ne_IDn INTEGER NOT NULL", "ne_IDn INTEGER"},
    {"imagenes", "img_IDn INTEGER NOT NULL", "img_IDn INTEGER"},
    {"receta", "re_IDn INTEGER NOT NULL", "re_IDn INTEGER"},
    {"documentos", "doc_IDn INTEGER NOT NULL", "doc_IDn INTEGER"},
    {"embarazo", "reporte_fecha_inicial DATE", "reporte_fecha_inicial TEXT"},
};

} // namespace

// Holds two files side by side: database(), a new file with the current schema that serves as the
// model, and legacy(), a version-3 file made afresh for each test. Tests bring the second to a
// version with update(), disturb it with change(), and compare text snapshots from rows() or
// contents() taken before and after.
class UpgradeTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        openVersion3();
    }

    // The version-3 file lies under homePath(), so its connection is closed before the base class
    // tears down.
    void TearDown() override
    {
        legacy_.Close();
        DatabaseTest::TearDown();
    }

    // Writes a fresh version-3 file, replacing any earlier one, and opens it as start-up does.
    void openVersion3()
    {
        // Closed first so that no connection holds files in the folder about to be deleted. On the
        // first call there is no folder yet; removeRecursively() counts that as success.
        legacy_.Close();
        QDir folder(QDir(homePath()).filePath(QStringLiteral("Version3")));
        ASSERT_TRUE(folder.removeRecursively() && QDir().mkpath(folder.path()));
        QString failure;
        ASSERT_TRUE(Version3Database::create(folder.path(), testKey(), &failure)) << failure.toStdString();
        ASSERT_TRUE(legacy_.SQLite(folder.path(), testKey(), {}, &failure)) << failure.toStdString();
    }

    QelDatabase& legacy() { return legacy_; }

    // A call climbs one step at most, so from version 3 update(4) ends at 7, update(11) at 14 and
    // update(13) at 16. Nothing is checked here: a failed step shows in version() and messages().
    void update(int calls)
    {
        for (int call = 0; call < calls; ++call)
            legacy_.Update();
    }

    // Runs a statement on the version-3 file that must succeed.
    void change(const QString& sql, const QVariantList& values = {})
    {
        EXPECT_TRUE(legacy_.SQLExecute(sql, values))
            << sql.toStdString() << ": " << legacy_.ErrorMessage().toStdString();
    }

    // The list keeps growing through a test, so a test that expects messages more than once
    // compares with the list it took earlier.
    QStringList messages() const { return scriptedDialogs().messages(); }

    // The column "value" of every row.
    static QStringList values(QelDatabase& db, const QString& sql, const QVariantList& bound = {})
    {
        // A select that fails is recorded as a test failure and gives an empty list. NULL and ''
        // both come out as empty text; queries that must tell them apart wrap the column in
        // quote().
        std::optional<RecordSet> rows = db.SQLSelect(sql, bound);
        EXPECT_TRUE(rows.has_value()) << sql.toStdString() << ": " << db.ErrorMessage().toStdString();
        QStringList result;
        for (; rows && !rows->AfterLastRow(); rows->MoveNext())
            result << rows->Text(QStringLiteral("value"));
        return result;
    }

    static QString version(QelDatabase& db)
    {
        // value(0) gives an empty string when no row has ID 1, so a missing row does not stop the
        // test with an index out of range.
        return values(db, QStringLiteral("SELECT version_db AS value FROM config WHERE ID = 1")).value(0);
    }

    static QStringList tableNames(QelDatabase& db)
    {
        // SQLite's own sqlite_sequence table is in this list too, and callers have to expect it or
        // skip it.
        return values(db, QStringLiteral("SELECT name AS value FROM sqlite_master WHERE type = 'table' ORDER BY name"));
    }

    // Each column as "name TYPE", followed by " NOT NULL" and " KEY" where they apply.
    static QStringList columns(QelDatabase& db, const QString& table)
    {
        std::optional<RecordSet> info = db.SQLSelect(QStringLiteral("PRAGMA table_info(%1)").arg(table));
        QStringList declarations;
        for (; info && !info->AfterLastRow(); info->MoveNext()) {
            declarations << info->Text(QStringLiteral("name")) + QLatin1Char(' ') + info->Text(QStringLiteral("type"))
                    + (info->Integer(QStringLiteral("notnull")) ? QStringLiteral(" NOT NULL") : QString())
                    + (info->Integer(QStringLiteral("pk")) ? QStringLiteral(" KEY") : QString());
        }
        return declarations;
    }

    static QStringList columnNames(QelDatabase& db, const QString& table)
    {
        // Names come in the order of the table, where ALTER TABLE ADD COLUMN puts a new column
        // last. The half-way test relies on this when it looks at what follows the first three
        // columns.
        std::optional<RecordSet> info = db.SQLSelect(QStringLiteral("PRAGMA table_info(%1)").arg(table));
        QStringList names;
        for (; info && !info->AfterLastRow(); info->MoveNext())
            names << info->Text(QStringLiteral("name"));
        return names;
    }

    // Every row of `table` in row order, the given columns as SQL literals.
    static QStringList rows(QelDatabase& db, const QString& table, const QStringList& selected)
    {
        // quote() writes NULL as the word NULL, text in quotes and a blob as hex, so NULL, '' and
        // equal-looking values of different types stay apart. It also keeps a row in one piece:
        // joining with || gives NULL as soon as one part is NULL. At least one column must be
        // given, or the SELECT has no expression.
        QStringList literals;
        for (const QString& column : selected)
            literals << QStringLiteral("quote(\"%1\")").arg(column);
        return values(db, QStringLiteral("SELECT %1 AS value FROM %2 ORDER BY rowid")
                              .arg(literals.join(QStringLiteral(" || '|' || ")), table));
    }

    // The whole file as text: the schema, then every row of every table, all but the column
    // `leftOut` ("table.column").
    static QStringList contents(QelDatabase& db, const QString& leftOut = {})
    {
        // Automatic indexes have no SQL text in sqlite_master; without ifnull their whole line
        // would turn into NULL and their names would be lost.
        QStringList lines = values(db, QStringLiteral("SELECT type || ' ' || name || ': ' || ifnull(sql, '') AS value "
                                                      "FROM sqlite_master ORDER BY type, name"));
        // The tables include sqlite_sequence, so a key counter that moved counts as a change even
        // when the inserted row is gone again.
        for (const QString& table : tableNames(db)) {
            QStringList kept;
            for (const QString& column : columnNames(db, table)) {
                if (table + QLatin1Char('.') + column != leftOut)
                    kept << column;
            }
            for (const QString& row : rows(db, table, kept))
                lines << table + QStringLiteral(": ") + row;
        }
        return lines;
    }

private:
    QelDatabase legacy_;
};

TEST(UpgradeStepsTest, ThirteenStepsWithTheStatementsOfTheOlderVersions)
{
    // Pins the list of steps: one from each version 3 to 15, with the number of statements in
    // each. The step from 7 has none and only raises the version.
    QList<int> fromVersions;
    QList<int> statementCounts;
    for (const UpgradeStep& step : UpgradeSteps::all()) {
        fromVersions << step.fromVersion;
        statementCounts << int(step.statements.size());
    }
    EXPECT_EQ(fromVersions, (QList<int>{3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
    EXPECT_EQ(statementCounts, (QList<int>{19, 6, 7, 21, 0, 85, 34, 1, 56, 68, 1, 26, 6}));

    // Samples given as starting version, index from 0, and exact text. Index 20 of the step from 6
    // and index 33 of the step from 9 are the last of their 21 and 34 statements.
    const std::tuple<int, int, QString> texts[] = {
        {3, 0, QStringLiteral("ALTER TABLE paciente ADD COLUMN hc_ofta_anexos1 TEXT")},
        {4, 2, QStringLiteral("ALTER TABLE ne ADD COLUMN ne_IDn INTEGER")},
        {6, 20, QStringLiteral("UPDATE centro SET cen_membretado='C' WHERE cen_id=1")},
        {9, 33, QStringLiteral("UPDATE config SET storage = 'Google Drive' WHERE ID=1")},
        {11, 49, QStringLiteral("ALTER TABLE config ADD COLUMN receta_pdf2 BLOB")},
        {14, 4, QStringLiteral("INSERT INTO menu_valores (categoria, nombre) VALUES ('menu_expdiente','Menu 1')")},
        {14, 24, QStringLiteral("INSERT INTO menu_valores (categoria, nombre) VALUES ('menu_06','Diagn\u00f3stico')")},
    };
    // value() gives an empty statement for an index past the end, so a shortened step fails the
    // comparison and does not crash the test.
    for (const auto& [fromVersion, index, text] : texts)
        EXPECT_EQ(UpgradeSteps::startingAt(QString::number(fromVersion))->statements.value(index).sql, text);
}

TEST_F(UpgradeTest, Version3FileHoldsNothingAStepAdds)
{
    EXPECT_EQ(version(legacy()), QStringLiteral("3"));
    const std::pair<const char*, int> columnCounts[] = {
        {"paciente", 141}, {"ne", 50},       {"receta", 16},    {"detalles_recetas", 4}, {"medicamentos", 3},
        {"imagenes", 38},  {"documentos", 8}, {"plantillas", 4}, {"menu_valores", 3},     {"embarazo", 5},
        {"centro", 11},    {"medico", 9},    {"usuarios", 5},   {"config", 4},           {"dx", 3},
    };
    // SQLite makes sqlite_sequence itself for AUTOINCREMENT keys, so it is expected although it
    // has no column count above. The names are sorted later because tableNames() returns them by
    // name.
    QStringList expectedTables{QStringLiteral("sqlite_sequence")};
    for (const auto& [table, count] : columnCounts) {
        EXPECT_EQ(columns(legacy(), QString::fromLatin1(table)).size(), count) << table;
        expectedTables << QString::fromLatin1(table);
    }
    expectedTables.sort();
    EXPECT_EQ(tableNames(legacy()), expectedTables) << "galeria_imagenes, expediente and archivos come with steps";
}

TEST_F(UpgradeTest, Version3ClimbsOneStepPerCallToTheSchemaOfANewFileKeepingEveryRow)
{
    // The columns and rows of version 3; the rows without the version, which climbs, and without
    // the engine's key counters.
    QHash<QString, QStringList> version3Columns;
    // Taken before the first step and compared after the last.
    QHash<QString, QStringList> version3Rows;
    // Reads the columns that the table had in version 3, by name, so the same call gives
    // comparable rows before and after columns are added. The table's entry in version3Columns
    // must be filled first; without it there would be no columns to select.
    const auto rowsBesideVersion = [this, &version3Columns](const QString& table) {
        QStringList compared = version3Columns[table];
        if (table == QLatin1String("config"))
            compared.removeOne(QStringLiteral("version_db"));
        return rows(legacy(), table, compared);
    };
    for (const QString& table : tableNames(legacy())) {
        // The key counters move when the steps insert menu entries, so they cannot be among the
        // rows that stay the same.
        if (table == QLatin1String("sqlite_sequence"))
            continue;
        version3Columns[table] = columnNames(legacy(), table);
        version3Rows[table] = rowsBesideVersion(table);
    }

    // Thirteen calls, 3 to 16. The version is checked after each, so a call that climbed two steps
    // or none fails at that point.
    for (int expected = 4; expected <= 16; ++expected) {
        legacy().Update();
        EXPECT_EQ(version(legacy()), QString::number(expected));
    }
    EXPECT_EQ(messages(), QStringList());

    EXPECT_EQ(tableNames(legacy()), tableNames(database()));
    for (const QString& table : tableNames(database())) {
        // Starts from the new file's declarations and swaps in the known differences. For ne,
        // "ne_IDn INTEGER NOT NULL" becomes "ne_IDn INTEGER" before the comparison.
        QStringList expected = columns(database(), table);
        for (const auto& [differingTable, created, upgraded] : declaredDifferences) {
            if (table != QLatin1String(differingTable))
                continue;
            // indexOf() gives -1 when the new file no longer declares the column this way. The
            // assertion stops there, before -1 is used as an index, and shows that
            // declaredDifferences is out of date.
            const qsizetype at = expected.indexOf(QString::fromLatin1(created));
            ASSERT_GE(at, 0) << created;
            expected[at] = QString::fromLatin1(upgraded);
        }
        QStringList actual = columns(legacy(), table);
        // Added columns stand at the end of an upgraded table but may stand elsewhere in a new
        // one, so the order is left out of the comparison.
        expected.sort();
        actual.sort();
        EXPECT_EQ(actual, expected) << qPrintable(table);
    }
    // These three tables do not exist in version 3 and are created whole by a step, so their full
    // SQL text must match that of a new file, with no difference allowed.
    for (const char* created : {"galeria_imagenes", "expediente", "archivos"}) {
        const QString sql = QStringLiteral("SELECT sql AS value FROM sqlite_master WHERE name = ?");
        const QVariantList table{QString::fromLatin1(created)};
        EXPECT_EQ(values(legacy(), sql, table), values(database(), sql, table));
    }

    // Every row stays as it was; the new columns hold NULL but for the two starting values.
    QStringList filledNewColumns;
    for (auto each = version3Columns.cbegin(); each != version3Columns.cend(); ++each) {
        const QString& table = each.key();
        const QStringList kept = rowsBesideVersion(table);
        // The 22 are the entries the steps add: 4 under menu_expdiente and 18 under menu_05 and
        // menu_06. They follow the old rows in rowid order, so the first part of the list can be
        // compared with the old rows directly.
        const qsizetype seeds = table == QLatin1String("menu_valores") ? 22 : 0;
        EXPECT_EQ(kept.size(), version3Rows[table].size() + seeds) << qPrintable(table);
        EXPECT_EQ(kept.mid(0, version3Rows[table].size()), version3Rows[table]) << qPrintable(table);
        for (const QString& column : columnNames(legacy(), table)) {
            if (each.value().contains(column))
                continue;
            // Looks for values in columns that version 3 did not have. quote() keeps the type
            // visible, which is why the expected texts below carry quotes.
            const QString filled = QStringLiteral("SELECT quote(%1) AS value FROM %2 WHERE %1 IS NOT NULL");
            for (const QString& value : values(legacy(), filled.arg(column, table)))
                filledNewColumns << table + QLatin1Char('.') + column + QLatin1Char(' ') + value;
        }
    }
    // A QHash has no fixed order, so the findings are sorted before they are compared.
    filledNewColumns.sort();
    EXPECT_EQ(filledNewColumns, (QStringList{QStringLiteral("centro.cen_membretado 'C'"),
                                             QStringLiteral("config.storage 'Google Drive'")}));

    // The custom record's entries are those of a new file, in the same order.
    const QString entries = QStringLiteral(
        "SELECT categoria || '|' || nombre || '|' || quote(parametro1) || '|' || quote(parametro2) AS value "
        "FROM menu_valores WHERE categoria IN ('menu_expdiente', 'menu_05', 'menu_06') ORDER BY id");
    EXPECT_EQ(values(legacy(), entries).size(), 22);
    EXPECT_EQ(values(legacy(), entries), values(database(), entries));

    // No step starts at 16, so one more call must leave the whole file alone, this time with the
    // version included.
    const QStringList upgraded = contents(legacy());
    legacy().Update();
    EXPECT_EQ(contents(legacy()), upgraded) << "a fourteenth call";
    EXPECT_EQ(messages(), QStringList());
}

TEST_F(UpgradeTest, NewFileIsNeverTouched)
{
    // Compares the whole file, version and key counters included, around three calls.
    const QStringList created = contents(database());
    for (int call = 0; call < 3; ++call)
        database().Update();
    EXPECT_EQ(contents(database()), created);
    EXPECT_EQ(version(database()), QStringLiteral("16"));
    EXPECT_EQ(messages(), QStringList());
}

TEST_F(UpgradeTest, Version7OnlyBecomes8)
{
    // Four calls bring the file from 3 to 7. The step from there has no statements, so with the
    // version left out the two snapshots must be equal.
    update(4);
    ASSERT_EQ(version(legacy()), QStringLiteral("7"));
    const QStringList before = contents(legacy(), VersionColumn);
    legacy().Update();
    EXPECT_EQ(version(legacy()), QStringLiteral("8"));
    EXPECT_EQ(contents(legacy(), VersionColumn), before);
    EXPECT_EQ(messages(), QStringList());
}

TEST_F(UpgradeTest, StoredVersionsThatStartNoStepChangeNothingAndShowNothing)
{
    const auto storing = [](const QVariant& version) {
        return QList<BoundStatement>{{QStringLiteral("UPDATE config SET version_db = ? WHERE ID = 1"), {version}}};
    };
    // A step is chosen by the stored version exactly as written. Numbers outside 3 to 15, text
    // that merely resembles 3, an empty or NULL value, a missing row 1 and a missing column all
    // have to end the call quietly.
    const std::pair<const char*, QList<BoundStatement>> cases[] = {
        {"1", storing(1)},
        {"2", storing(2)},
        {"17", storing(17)},
        // Stored as bytes, which keep the text as written where the INTEGER column would make it 3.
        {"03", storing(QByteArray("03"))},
        {"' 3'", storing(QByteArray(" 3"))},
        {"empty", storing(QStringLiteral(""))},
        {"NULL", storing(QVariant())},
        {"no settings row 1", {{QStringLiteral("UPDATE config SET ID = 2 WHERE ID = 1"), {}}}},
        {"no version column",
         {{QStringLiteral("DROP TABLE config"), {}},
          {QStringLiteral("CREATE TABLE config (ID INTEGER NOT NULL PRIMARY KEY, dialogo_impresion TEXT)"), {}},
          {QStringLiteral("INSERT INTO config (ID, dialogo_impresion) VALUES (1, 'True')"), {}}}},
    };
    for (const auto& [name, changes] : cases) {
        SCOPED_TRACE(name);
        // Each case gets a fresh file, since some of them rename the settings row or drop the
        // table and would spoil the next one.
        openVersion3();
        for (const BoundStatement& statement : changes)
            change(statement.sql, statement.values);
        const QStringList before = contents(legacy());
        update(2);
        EXPECT_EQ(contents(legacy()), before);
    }
    EXPECT_EQ(messages(), QStringList());
}

TEST_F(UpgradeTest, UnreadableSettingsAreReportedAndChangeNothing)
{
    // Without the table the query for the settings itself fails, and that is shown to the user. A
    // missing row or version column, as in the test before, shows nothing.
    change(QStringLiteral("ALTER TABLE config RENAME TO settings"));
    const QStringList before = contents(legacy());
    legacy().Update();
    EXPECT_EQ(contents(legacy()), before);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("DB Error: no such table: config")});
}

TEST_F(UpgradeTest, FailedStepLeavesNothingIsReportedAtEachCallAndCompletesOnceTheObstacleIsGone)
{
    struct Case {
        const char* name;
        int callsBefore;
        const char* obstacle;
        QString message;
    };
    // Both triggers abort a step after part of its work is done. The first lets the step from 14
    // run until it inserts the entry 'FC'; the second lets the step from 3 add its columns and
    // refuses the new version. What was done up to then must be undone as well, so a step and its
    // version number succeed or fail together.
    const Case cases[] = {
        {"an entry half-way through the step from 14", 11,
         "CREATE TRIGGER obstacle BEFORE INSERT ON menu_valores WHEN NEW.nombre = 'FC' "
         "BEGIN SELECT RAISE(ABORT, 'FC refused'); END",
         QStringLiteral("DB Error: FC refused")},
        {"the version written after the columns of the step from 3", 0,
         "CREATE TRIGGER obstacle BEFORE UPDATE OF version_db ON config "
         "BEGIN SELECT RAISE(ABORT, 'version locked'); END",
         QStringLiteral("DB Error: version locked")},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        openVersion3();
        update(each.callsBefore);
        const int stored = version(legacy()).toInt();
        change(QString::fromLatin1(each.obstacle));
        // Taken with the trigger already in place, because the trigger is part of the schema that
        // contents() lists.
        const QStringList before = contents(legacy());
        const QStringList shownBefore = messages();

        // The first call must leave the file fit for a second try, and the second must fail in the
        // same way. That makes two equal messages for each case.
        update(2);
        EXPECT_EQ(contents(legacy()), before);
        EXPECT_EQ(messages(), shownBefore + QStringList({each.message, each.message}));

        change(QStringLiteral("DROP TRIGGER obstacle"));
        legacy().Update();
        // With the trigger gone one call completes the step, 14 to 15 or 3 to 4, and adds no
        // message to the two before.
        EXPECT_EQ(version(legacy()), QString::number(stored + 1));
        EXPECT_EQ(messages().size(), shownBefore.size() + 2);
    }
}

TEST_F(UpgradeTest, RerunningAStepOverItsOwnEffectsChangesNothingButTheVersion)
{
    update(13);
    ASSERT_EQ(version(legacy()), QStringLiteral("16"));
    // Settings chosen after the upgrade, which no step may reset.
    change(QStringLiteral("UPDATE centro SET cen_membretado = 'M' WHERE cen_id = 1"));
    change(QStringLiteral("UPDATE config SET storage = 'Documents' WHERE ID = 1"));
    // Taken after the two settings are changed, so a step that put 'C' or 'Google Drive' back
    // would show as a difference.
    const QStringList upgraded = contents(legacy(), VersionColumn);

    for (const UpgradeStep& step : UpgradeSteps::all()) {
        SCOPED_TRACE(step.fromVersion);
        // Setting the version back makes the next call run this step again on a file that already
        // has its columns, tables and entries. For the step from 14 that means the 22 menu entries
        // must stay 22, and columns that exist must not raise an error.
        change(QStringLiteral("UPDATE config SET version_db = ? WHERE ID = 1"), {step.fromVersion});
        legacy().Update();
        EXPECT_EQ(version(legacy()), QString::number(step.toVersion()));
        EXPECT_EQ(contents(legacy(), VersionColumn), upgraded);
    }
    EXPECT_EQ(messages(), QStringList());
}

TEST_F(UpgradeTest, StartingValuesFillOnlyAnEmptySetting)
{
    // The columns for these settings do not exist in version 3. The file is therefore upgraded in
    // full first, and each case then sets the version back to run its step once more.
    update(13);
    struct Case {
        int fromVersion;
        const char* setting; // the row's column, then its key
        QVariant before;
        QString after;
    };
    // NULL and '' both count as not set and get the starting value; 'M', 'NM' and 'Documents' are
    // choices and stay.
    const Case cases[] = {
        {6, "centro.cen_membretado cen_id", QVariant(), QStringLiteral("C")},
        {6, "centro.cen_membretado cen_id", QStringLiteral(""), QStringLiteral("C")},
        {6, "centro.cen_membretado cen_id", QStringLiteral("M"), QStringLiteral("M")},
        {6, "centro.cen_membretado cen_id", QStringLiteral("NM"), QStringLiteral("NM")},
        {9, "config.storage ID", QVariant(), QStringLiteral("Google Drive")},
        {9, "config.storage ID", QStringLiteral(""), QStringLiteral("Google Drive")},
        {9, "config.storage ID", QStringLiteral("Documents"), QStringLiteral("Documents")},
    };
    for (const Case& each : cases) {
        const QString setting = QString::fromLatin1(each.setting);
        SCOPED_TRACE(setting.toStdString() + " holding " + each.before.toString().toStdString());
        // "centro.cen_membretado cen_id" is split into table "centro", column "cen_membretado" and
        // key "cen_id". Names cannot be bound in SQL, so they go into the text, while the value is
        // bound.
        const QString table = setting.section(QLatin1Char('.'), 0, 0);
        const QString column = setting.section(QLatin1Char('.'), 1).section(QLatin1Char(' '), 0, 0);
        const QString key = setting.section(QLatin1Char(' '), 1);
        change(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = 1").arg(table, column, key), {each.before});
        change(QStringLiteral("UPDATE config SET version_db = ? WHERE ID = 1"), {each.fromVersion});
        legacy().Update();
        EXPECT_EQ(version(legacy()), QString::number(each.fromVersion + 1));
        EXPECT_EQ(values(legacy(), QStringLiteral("SELECT %2 AS value FROM %1 WHERE %3 = 1").arg(table, column, key)),
                  QStringList{each.after});
    }
}

TEST_F(UpgradeTest, FileAnOlderVersionLeftHalfWayThroughTheStepGainsOnlyWhatIsMissing)
{
    update(11);
    ASSERT_EQ(version(legacy()), QStringLiteral("14"));
    // An older version's run of the step from 14 that stopped early, after a practice table of
    // another shape was made.
    change(QStringLiteral("ALTER TABLE menu_valores ADD COLUMN parametro1 TEXT"));
    // The step also creates a table of this name. The one found here has two columns of its own
    // and a row, and both must survive, so the step has to pass over a table that exists.
    change(QStringLiteral("CREATE TABLE expediente (ID INTEGER PRIMARY KEY, valor TEXT)"));
    change(QStringLiteral("INSERT INTO expediente (ID, valor) VALUES (1, 'kept')"));
    // Two of the four menu_expdiente entries are there already. The step must add just 'Menu 3'
    // and 'Menu 4', as the list checked below shows.
    change(QStringLiteral("INSERT INTO menu_valores (categoria, nombre) VALUES ('menu_expdiente', 'Menu 1'), "
                          "('menu_expdiente', 'Menu 2')"));

    legacy().Update();
    EXPECT_EQ(version(legacy()), QStringLiteral("15"));
    EXPECT_EQ(messages(), QStringList());
    // menu_valores has three columns in version 3. Of the two after them, parametro1 was added
    // above by hand and parametro2 comes from the step; an error over the first would have kept
    // the second out.
    EXPECT_EQ(columnNames(legacy(), QStringLiteral("menu_valores")).mid(3),
              (QStringList{QStringLiteral("parametro1"), QStringLiteral("parametro2")}));
    EXPECT_EQ(columnNames(legacy(), QStringLiteral("expediente")),
              (QStringList{QStringLiteral("ID"), QStringLiteral("valor")}));
    EXPECT_EQ(values(legacy(), QStringLiteral("SELECT valor AS value FROM expediente")),
              QStringList{QStringLiteral("kept")});
    EXPECT_EQ(values(legacy(), QStringLiteral("SELECT nombre AS value FROM menu_valores "
                                              "WHERE categoria = 'menu_expdiente' ORDER BY id")),
              (QStringList{QStringLiteral("Menu 1"), QStringLiteral("Menu 2"), QStringLiteral("Menu 3"),
                           QStringLiteral("Menu 4")}));
    // The other two categories had no entries before the step, so all 18 are its own: 22 less the
    // 4 of menu_expdiente.
    EXPECT_EQ(values(legacy(), QStringLiteral("SELECT count(*) AS value FROM menu_valores WHERE categoria IN "
                                              "('menu_05', 'menu_06')")),
              QStringList{QStringLiteral("18")});
}
