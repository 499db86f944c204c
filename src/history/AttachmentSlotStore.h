#pragma once

#include <QByteArray>
#include <QString>

class QelDatabase;

// The writes of one attachment slot: its file and its file name, two cells of one row, written
// together or not at all.
class AttachmentSlotStore {
public:
    // The slot's cells: `fileColumn` and `nameColumn` of the row `rowId` of `table`.
    AttachmentSlotStore(QelDatabase& database, const QString& table, const QString& fileColumn, const QString& nameColumn,
                        qint64 rowId);

    enum class Result { Written, NoRow, Failed };
    struct Outcome {
        Result result;
        QString message; // what to tell the user when it failed
    };

    // A dropped file: the name by one update, the bytes in pieces into a value of their length.
    Outcome storeDropped(const QString& name, const QByteArray& bytes);
    // A file chosen in the dialog: name and bytes in one update.
    Outcome storeChosen(const QString& name, const QByteArray& bytes);
    // Empties both cells: the empty text, not NULL.
    Outcome clear();

private:
    // Runs `write` in one transaction on a row that exists; failures roll everything back.
    template <typename Write>
    Outcome inTransaction(Write write, const QString& failurePrefix);
    bool rowExists();

    QelDatabase& m_database;
    QString m_table;
    QString m_fileColumn;
    QString m_nameColumn;
    qint64 m_rowId;
};
