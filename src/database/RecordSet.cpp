#include "database/RecordSet.h"

#include "database/SqliteConnection.h"

#include <sqlcipher/sqlite3.h>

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
    MoveNext();
}

RecordSet::~RecordSet()
{
    Close();
}

RecordSet::RecordSet(RecordSet&& other) noexcept
    : m_connection(std::move(other.m_connection))
    , m_statement(std::exchange(other.m_statement, nullptr))
    , m_boundValues(std::move(other.m_boundValues))
    , m_columns(std::move(other.m_columns))
    , m_onRow(std::exchange(other.m_onRow, false))
    , m_editing(std::exchange(other.m_editing, false))
    , m_assignments(std::move(other.m_assignments))
{
}

RecordSet& RecordSet::operator=(RecordSet&& other) noexcept
{
    if (this != &other) {
        Close();
        m_connection = std::move(other.m_connection);
        m_statement = std::exchange(other.m_statement, nullptr);
        m_boundValues = std::move(other.m_boundValues);
        m_columns = std::move(other.m_columns);
        m_onRow = std::exchange(other.m_onRow, false);
        m_editing = std::exchange(other.m_editing, false);
        m_assignments = std::move(other.m_assignments);
    }
    return *this;
}

void RecordSet::MoveNext()
{
    m_editing = false;
    m_assignments.clear();
    if (!m_statement) {
        m_onRow = false;
        return;
    }
    const int result = sqlite3_step(m_statement);
    m_onRow = result == SQLITE_ROW;
    if (result != SQLITE_ROW && result != SQLITE_DONE)
        m_connection->noteResult(result);
}

int RecordSet::RecordCount() const
{
    if (!m_statement)
        return 0;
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
    return !m_onRow || index < 0 || sqlite3_column_type(m_statement, index) == SQLITE_NULL;
}

QString RecordSet::Text(const QString& column) const
{
    if (const QVariant* value = assigned(column))
        return value->typeId() == QMetaType::QByteArray ? QString::fromUtf8(value->toByteArray())
                                                         : value->toString();
    const int index = columnIndex(column);
    if (!m_onRow || index < 0)
        return {};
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
    return sqlite3_column_int64(m_statement, index);
}

QByteArray RecordSet::Bytes(const QString& column) const
{
    if (const QVariant* value = assigned(column))
        return value->typeId() == QMetaType::QByteArray ? value->toByteArray() : value->toString().toUtf8();
    const int index = columnIndex(column);
    if (!m_onRow || index < 0)
        return {};
    const void* data = sqlite3_column_blob(m_statement, index);
    return QByteArray(static_cast<const char*>(data), sqlite3_column_bytes(m_statement, index));
}

void RecordSet::Edit()
{
    m_editing = m_onRow;
    m_assignments.clear();
}

void RecordSet::Assign(const QString& column, const QVariant& value)
{
    Q_ASSERT_X(m_editing, "RecordSet::Assign", "Edit the record set before assigning columns");
    for (auto& [name, assignedValue] : m_assignments) {
        if (name.compare(column, Qt::CaseInsensitive) == 0) {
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
        if (sqlite3_table_column_metadata(db, sqlite3_column_database_name(m_statement, i), tableName,
                                          sqlite3_column_origin_name(m_statement, i), &declaredType,
                                          nullptr, nullptr, &primaryKey, nullptr)
                == SQLITE_OK
            && primaryKey && declaredType && qstricmp(declaredType, "INTEGER") == 0) {
            *table = QString::fromUtf8(tableName);
            *rowId = sqlite3_column_int64(m_statement, i);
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
    values.append(rowId);
    const QString sql =
        QStringLiteral("UPDATE \"%1\" SET %2 WHERE rowid=?").arg(table, settings.join(QLatin1Char(',')));
    sqlite3_stmt* statement = m_connection->prepare(sql, values);
    if (!statement)
        return false;
    const bool ok = m_connection->noteResult(sqlite3_step(statement));
    sqlite3_finalize(statement);
    return ok;
}

void RecordSet::Close()
{
    if (m_statement) {
        sqlite3_finalize(m_statement);
        m_statement = nullptr;
    }
    m_onRow = false;
    m_editing = false;
    m_assignments.clear();
}
