#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <memory>
#include <utility>

class SqliteConnection;
struct sqlite3_stmt;

// A forward record set over the rows of one statement, positioned on the first row.
// Columns are found by name regardless of case; a NULL reads as the empty text. A row that
// comes from one table can be changed in place: Edit, assign columns, Update.
class RecordSet {
public:
    RecordSet(std::shared_ptr<SqliteConnection> connection, sqlite3_stmt* statement,
              QVariantList boundValues);
    ~RecordSet();
    RecordSet(RecordSet&& other) noexcept;
    RecordSet& operator=(RecordSet&& other) noexcept;
    RecordSet(const RecordSet&) = delete;
    RecordSet& operator=(const RecordSet&) = delete;

    bool AfterLastRow() const { return !m_onRow; }
    void MoveNext();
    // Rows of the whole result, counted by running the statement again.
    int RecordCount() const;

    bool HasColumn(const QString& column) const;
    bool IsNull(const QString& column) const;
    QString Text(const QString& column) const;
    qint64 Integer(const QString& column) const;
    QByteArray Bytes(const QString& column) const;

    void Edit();
    void Assign(const QString& column, const QVariant& value);
    // Writes the assigned columns to the current row; false with the engine's message in the
    // connection's ErrorMessage when it fails.
    bool Update();
    void Close();

private:
    int columnIndex(const QString& column) const;
    const QVariant* assigned(const QString& column) const;
    bool locateRow(QString* table, qint64* rowId) const;

    std::shared_ptr<SqliteConnection> m_connection;
    sqlite3_stmt* m_statement = nullptr;
    QVariantList m_boundValues;
    QHash<QString, int> m_columns; // lower-case name -> index
    bool m_onRow = false;
    bool m_editing = false;
    QList<std::pair<QString, QVariant>> m_assignments; // in the order assigned
};
