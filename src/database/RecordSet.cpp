/*
 * Steps through a statement's rows one at a time and writes changes back to the row it stands on.
 * A read looks first at the values assigned since Edit, then at the kept copy of the row, and last
 * at the statement's own columns. Update turns the assignments into an UPDATE by row id, after
 * copying the row and resetting the statement; the next MoveNext then runs the statement again up
 * to where it was. Engine errors are noted on the shared connection, which must stay alive as long
 * as the statement.
 */
#include "database/RecordSet.h"

#include "database/SqliteConnection.h"

#include <sqlcipher/sqlite3.h>

// Holds copies of one row's values that outlive the statement's reset. The copies belong to this
// object, which is why it cannot be copied: two owners would free the same values twice.
struct RecordSet::KeptRow {
    explicit KeptRow(sqlite3_stmt* statement)
    {
        const int count = sqlite3_column_count(statement);
        values.reserve(count);
        for (int i = 0; i < count; ++i)
            values.append(sqlite3_value_dup(sqlite3_column_value(statement, i)));
    }
    ~KeptRow()
    {
        for (sqlite3_value* value : std::as_const(values))
            sqlite3_value_free(value);
    }
    KeptRow(const KeptRow&) = delete;
    KeptRow& operator=(const KeptRow&) = delete;

    // The kept value of the column; none while the statement still stands on the row.
    static sqlite3_value* of(const KeptRow* row, int index) { return row ? row->values.at(index) : nullptr; }

    QList<sqlite3_value*> values;
};

// Takes over a prepared statement whose values are already bound; Close finalizes it. The values
// are kept as well, because RecordCount has to bind them to a second statement.
RecordSet::RecordSet(std::shared_ptr<SqliteConnection> connection, sqlite3_stmt* statement,
                     QVariantList boundValues)
    : m_connection(std::move(connection))
    , m_statement(statement)
    , m_boundValues(std::move(boundValues))
{
    const int count = sqlite3_column_count(m_statement);
    m_columns.reserve(count);
    for (int i = 0; i < count; ++i) {
        const QString name = QString::fromUtf8(sqlite3_column_name(m_statement, i)).toLower();
        if (!m_columns.contains(name)) // the first of equal names wins, as in a join's SELECT *
            m_columns.insert(name, i);
    }
    // The first step happens here, so an error in running the statement shows up during
    // construction, as a set with no row and a result noted on the connection.
    MoveNext();
}

RecordSet::~RecordSet()
{
    Close();
}

// The source is left as if closed: with its statement null, its destructor finalizes nothing and
// its reads find no row.
RecordSet::RecordSet(RecordSet&& other) noexcept
    : m_connection(std::move(other.m_connection))
    , m_statement(std::exchange(other.m_statement, nullptr))
    , m_boundValues(std::move(other.m_boundValues))
    , m_columns(std::move(other.m_columns))
    , m_onRow(std::exchange(other.m_onRow, false))
    , m_finished(std::exchange(other.m_finished, false))
    , m_rowNumber(std::exchange(other.m_rowNumber, 0))
    , m_keptRow(std::move(other.m_keptRow))
    , m_editing(std::exchange(other.m_editing, false))
    , m_assignments(std::move(other.m_assignments))
{
}

RecordSet& RecordSet::operator=(RecordSet&& other) noexcept
{
    if (this != &other) {
        // The old statement is finalized before m_connection is replaced, since that may drop the
        // last reference to the connection it belongs to.
        Close();
        m_connection = std::move(other.m_connection);
        m_statement = std::exchange(other.m_statement, nullptr);
        m_boundValues = std::move(other.m_boundValues);
        m_columns = std::move(other.m_columns);
        m_onRow = std::exchange(other.m_onRow, false);
        m_finished = std::exchange(other.m_finished, false);
        m_rowNumber = std::exchange(other.m_rowNumber, 0);
        m_keptRow = std::move(other.m_keptRow);
        m_editing = std::exchange(other.m_editing, false);
        m_assignments = std::move(other.m_assignments);
    }
    return *this;
}

void RecordSet::MoveNext()
{
    // Assignments not yet written by Update are dropped when the set moves.
    m_editing = false;
    m_assignments.clear();
    if (!m_statement || m_finished) {
        m_onRow = false;
        return;
    }
    // A statement finished on its row by Update runs again and goes past the rows already read.
    const qint64 passed = m_keptRow ? m_rowNumber : 0;
    // After an Update on row 3, passed is 3 and the count restarts at 0. The loop steps over rows
    // 1 to 3 and stops on row 4. Without a kept row passed is 0 and a single step is enough.
    if (m_keptRow) {
        m_keptRow.reset();
        m_rowNumber = 0;
    }
    int result = SQLITE_ROW;
    do {
        result = sqlite3_step(m_statement);
        if (result == SQLITE_ROW)
            ++m_rowNumber;
    } while (result == SQLITE_ROW && m_rowNumber <= passed);
    m_onRow = result == SQLITE_ROW;
    if (m_onRow)
        return;
    // Keeps a later MoveNext from stepping again, which would start the reset statement over at
    // its first row.
    m_finished = true;
    // AfterLastRow is true after an error just as at the end, so the result noted on the
    // connection is what tells the two apart.
    if (result != SQLITE_DONE)
        m_connection->noteResult(result);
    sqlite3_reset(m_statement); // holds nothing of the file once past its last row
}

int RecordSet::RecordCount() const
{
    if (!m_statement)
        return 0;
    // A statement of its own leaves the position of this set untouched. sqlite3_sql gives the text
    // with its placeholders, so the values are bound again. The cost is that of reading the whole
    // result once more.
    sqlite3_stmt* counter = m_connection->prepare(QString::fromUtf8(sqlite3_sql(m_statement)), m_boundValues);
    if (!counter)
        return 0;
    int rows = 0;
    while (sqlite3_step(counter) == SQLITE_ROW)
        ++rows;
    sqlite3_finalize(counter);
    return rows;
}

int RecordSet::columnIndex(const QString& column) const
{
    return m_columns.value(column.toLower(), -1);
}

// Copies the current row's values and finishes the statement, ending its read snapshot.
void RecordSet::keepRowAndFinish()
{
    // A second Update on the same row finds the copy already made; the statement has been reset by
    // then and has no row to copy.
    if (!m_onRow || m_keptRow)
        return;
    m_keptRow = std::make_unique<KeptRow>(m_statement);
    // The copy has to come first, as the statement's column values are gone after the reset.
    sqlite3_reset(m_statement);
}

// Finds the value pending for a column, or null. The pointer holds only until m_assignments
// changes.
const QVariant* RecordSet::assigned(const QString& column) const
{
    for (const auto& [name, value] : m_assignments) {
        if (name.compare(column, Qt::CaseInsensitive) == 0)
            return &value;
    }
    return nullptr;
}

bool RecordSet::HasColumn(const QString& column) const
{
    return columnIndex(column) >= 0;
}

bool RecordSet::IsNull(const QString& column) const
{
    if (const QVariant* value = assigned(column))
        return value->isNull();
    const int index = columnIndex(column);
    // Without a row, or for a name the statement does not have, the column counts as NULL; the
    // other readers give an empty or zero value in that case.
    if (!m_onRow || index < 0)
        return true;
    sqlite3_value* kept = KeptRow::of(keptRow(), index);
    return (kept ? sqlite3_value_type(kept) : sqlite3_column_type(m_statement, index)) == SQLITE_NULL;
}

QString RecordSet::Text(const QString& column) const
{
    // Assigned bytes are decoded as UTF-8, the way a stored value is read below.
    if (const QVariant* value = assigned(column))
        return value->typeId() == QMetaType::QByteArray ? QString::fromUtf8(value->toByteArray())
                                                         : value->toString();
    const int index = columnIndex(column);
    if (!m_onRow || index < 0)
        return {};
    if (sqlite3_value* kept = KeptRow::of(keptRow(), index))
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(kept)), sqlite3_value_bytes(kept));
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, index));
    return QString::fromUtf8(text, sqlite3_column_bytes(m_statement, index));
}

qint64 RecordSet::Integer(const QString& column) const
{
    if (const QVariant* value = assigned(column))
        return value->toLongLong();
    const int index = columnIndex(column);
    if (!m_onRow || index < 0)
        return 0;
    if (sqlite3_value* kept = KeptRow::of(keptRow(), index))
        return sqlite3_value_int64(kept);
    return sqlite3_column_int64(m_statement, index);
}

QByteArray RecordSet::Bytes(const QString& column) const
{
    if (const QVariant* value = assigned(column))
        return value->typeId() == QMetaType::QByteArray ? value->toByteArray() : value->toString().toUtf8();
    const int index = columnIndex(column);
    if (!m_onRow || index < 0)
        return {};
    // The length is asked after the value in both branches, because fetching a number as bytes
    // first turns it into text.
    if (sqlite3_value* kept = KeptRow::of(keptRow(), index))
        return QByteArray(static_cast<const char*>(sqlite3_value_blob(kept)), sqlite3_value_bytes(kept));
    const void* data = sqlite3_column_blob(m_statement, index);
    return QByteArray(static_cast<const char*>(data), sqlite3_column_bytes(m_statement, index));
}

void RecordSet::Edit()
{
    // With no current row the set does not enter editing, and a following Update fails with a
    // message.
    m_editing = m_onRow;
    m_assignments.clear();
}

void RecordSet::Assign(const QString& column, const QVariant& value)
{
    Q_ASSERT_X(m_editing, "RecordSet::Assign", "Edit the record set before assigning columns");
    for (auto& [name, assignedValue] : m_assignments) {
        if (name.compare(column, Qt::CaseInsensitive) == 0) {
            // Assigning a column again replaces its value, so the UPDATE names each column once,
            // whatever the case it was typed in.
            assignedValue = value;
            return;
        }
    }
    m_assignments.append({column, value});
}

// The table of the current row and its row id, taken from the INTEGER primary key among the
// selected columns.
bool RecordSet::locateRow(QString* table, qint64* rowId) const
{
    sqlite3* db = m_connection->handle();
    const int count = sqlite3_column_count(m_statement);
    // The first column's table is the one all others are compared with. SQLite gives no table name
    // for an expression, so a count or a sum makes the row unwritable.
    const char* tableName = count > 0 ? sqlite3_column_table_name(m_statement, 0) : nullptr;
    if (!tableName)
        return false;
    for (int i = 0; i < count; ++i) {
        const char* columnTable = sqlite3_column_table_name(m_statement, i);
        if (!columnTable || qstrcmp(columnTable, tableName) != 0)
            return false; // an expression or a join: not one table's row
    }
    for (int i = 0; i < count; ++i) {
        const char* declaredType = nullptr;
        int primaryKey = 0;
        // The origin name is the column's name in the table, so a key selected under an alias is
        // still recognised. The declared type must be INTEGER because only such a key is the rowid
        // itself; a key declared INT is a separate value and would not fit the WHERE of Update.
        if (sqlite3_table_column_metadata(db, sqlite3_column_database_name(m_statement, i), tableName,
                                          sqlite3_column_origin_name(m_statement, i), &declaredType,
                                          nullptr, nullptr, &primaryKey, nullptr)
                == SQLITE_OK
            && primaryKey && declaredType && qstricmp(declaredType, "INTEGER") == 0) {
            *table = QString::fromUtf8(tableName);
            // On a second Update without a move, the id comes from the copy, as the statement no
            // longer stands on the row.
            sqlite3_value* kept = KeptRow::of(keptRow(), i);
            *rowId = kept ? sqlite3_value_int64(kept) : sqlite3_column_int64(m_statement, i);
            return true;
        }
    }
    return false;
}

bool RecordSet::Update()
{
    if (!m_editing) {
        m_connection->noteFailure(QStringLiteral("El conjunto de registros no está en edición."));
        return false;
    }
    m_editing = false;
    // An Edit with nothing assigned succeeds without writing.
    if (m_assignments.isEmpty())
        return m_connection->noteResult(SQLITE_OK);

    QString table;
    qint64 rowId = 0;
    if (!locateRow(&table, &rowId)) {
        m_connection->noteFailure(QStringLiteral("Las filas del conjunto de registros no se pueden actualizar."));
        return false;
    }
    QStringList settings;
    QVariantList values;
    for (const auto& [name, value] : m_assignments) {
        settings.append(QStringLiteral("\"%1\"=?").arg(name));
        values.append(value);
    }
    // The row id goes last to match the last placeholder: two columns on row 7 give SET
    // "a"=?,"b"=? WHERE rowid=? with the values a, b, 7.
    values.append(rowId);
    // A reading statement left open on the row would hold the log's read snapshot past the
    // write, and no checkpoint could then pass it.
    keepRowAndFinish();
    const QString sql =
        QStringLiteral("UPDATE \"%1\" SET %2 WHERE rowid=?").arg(table, settings.join(QLatin1Char(',')));
    // The assignments stay in place after the write, so reads return the new values until the next
    // Edit or MoveNext.
    return m_connection->execute(sql, values);
}

// Can be called more than once. The column names and the connection stay, so HasColumn still
// answers, while reads find no row.
void RecordSet::Close()
{
    m_keptRow.reset();
    if (m_statement) {
        sqlite3_finalize(m_statement);
        m_statement = nullptr;
    }
    m_onRow = false;
    m_finished = false;
    m_rowNumber = 0;
    m_editing = false;
    m_assignments.clear();
}
