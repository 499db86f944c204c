#include "database/QelDatabase.h"

#include "database/UpgradeSteps.h"
#include "platform/Dialogs.h"

// The schema upgrade, one step per call. Older versions of the program ran a step without a
// transaction and looked only at its last statement, so a failure half-way lost columns for good
// and a re-run reset values and repeated rows. Here a step runs in one transaction with every
// statement checked, passes over what the file already holds, and records its new version in the
// same transaction.

namespace {

// Whether `query` yields a row; false when the query fails.
bool yieldsRow(QelDatabase& database, const BoundStatement& query, bool* found)
{
    std::optional<RecordSet> rows = database.SQLSelect(query.sql, query.values);
    if (!rows)
        return false;
    *found = !rows->AfterLastRow();
    return true;
}

// Whether `table` has `column`. SQLite 3.15 cannot filter PRAGMA table_info in a SELECT, so its
// rows are read one by one.
bool hasColumn(QelDatabase& database, const QString& table, const QString& column, bool* found)
{
    std::optional<RecordSet> columns = database.SQLSelect(QStringLiteral("PRAGMA table_info(%1)").arg(table));
    if (!columns)
        return false;
    *found = false;
    for (; !columns->AfterLastRow() && !*found; columns->MoveNext())
        *found = columns->Text(QStringLiteral("name")).compare(column, Qt::CaseInsensitive) == 0;
    return !database.Error();
}

// Whether the file already holds what the statement would add; false when that cannot be read.
bool alreadyApplied(QelDatabase& database, const UpgradeStatement& statement, bool* applied)
{
    switch (statement.kind) {
    case UpgradeStatement::Kind::AddColumn:
        return hasColumn(database, statement.table, statement.column, applied);
    case UpgradeStatement::Kind::CreateTable: {
        const QString tableExists =
            QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE");
        return yieldsRow(database, {tableExists, {statement.table}}, applied);
    }
    case UpgradeStatement::Kind::WriteRow:
        return yieldsRow(database, statement.presence, applied);
    }
    Q_UNREACHABLE();
}

// Runs the step's statements and writes its new version, as text like the older versions did,
// all in one transaction. On failure the transaction is rolled back and *failure holds the
// database's message.
bool runStep(QelDatabase& database, const UpgradeStep& step, QString* failure)
{
    if (!database.SQLBeginTransaction()) {
        *failure = database.ErrorMessage();
        return false;
    }
    bool ok = true;
    for (const UpgradeStatement& statement : step.statements) {
        bool applied = false;
        ok = alreadyApplied(database, statement, &applied) && (applied || database.SQLExecute(statement.sql));
        if (!ok)
            break;
    }
    ok = ok
        && database.SQLExecute(QStringLiteral("UPDATE config SET version_db=? WHERE ID=1"),
                               {QString::number(step.toVersion())})
        && database.SQLEndTransaction();
    if (ok)
        return true;
    *failure = database.ErrorMessage();
    if (!database.SQLCancelTransaction()) // a rollback that fails as well belongs in the report
        *failure += QStringLiteral(" (") + database.ErrorMessage() + QLatin1Char(')');
    return false;
}

} // namespace

void QelDatabase::Update()
{
    QString storedVersion;
    { // the settings are let go before the step changes the schema
        std::optional<RecordSet> settings = BuscarConfig(QStringLiteral("1"));
        if (!settings) {
            platform::dialogs().MsgBox(QStringLiteral("DB Error: ") + ErrorMessage());
            return;
        }
        // No settings row, no version column and NULL all read as the empty text: no step.
        storedVersion = settings->Text(QStringLiteral("version_db"));
    }
    const UpgradeStep* step = UpgradeSteps::startingAt(storedVersion);
    QString failure;
    if (step && !runStep(*this, *step, &failure))
        platform::dialogs().MsgBox(QStringLiteral("DB Error: ") + failure);
}
