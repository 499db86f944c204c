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
//
// The statement holds the file's read snapshot only while it stands on a row: it is finished
// on reaching the end, and Update finishes it before writing, keeping a copy of the current
// row to read from, so the write-ahead log can be checkpointed behind the write. A MoveNext
// after an Update runs the statement again and goes on after the rows already passed.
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
    struct KeptRow;
    KeptRow* keptRow() const { return m_keptRow.get(); }
    void keepRowAndFinish();

    std::shared_ptr<SqliteConnection> m_connection;
    sqlite3_stmt* m_statement = nullptr;
    QVariantList m_boundValues;
    QHash<QString, int> m_columns; // lower-case name -> index
    bool m_onRow = false;
    bool m_finished = false; // the statement ran to its end (or failed)
    qint64 m_rowNumber = 0; // rows stepped onto, the current one included
    // The current row's values once the statement was finished on it.
    std::unique_ptr<KeptRow> m_keptRow;
    bool m_editing = false;
    QList<std::pair<QString, QVariant>> m_assignments; // in the order assigned
};
