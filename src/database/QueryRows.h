#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

struct sqlite3;

// Every row of one statement, read whole, each value as text (NULL as the empty text): what a
// list or a pick list shows, ready to hand from a reading thread to the window.
struct QueryRows {
    enum class Outcome { Read, Failed, Interrupted };

    Outcome outcome = Outcome::Read;
    QString errorMessage; // the engine's message when the statement failed
    QStringList columns;
    QList<QStringList> rows;

    bool read() const { return outcome == Outcome::Read; }
    // The index of the column named `name`, regardless of case; -1 when there is none.
    int columnIndex(const QString& name) const;
};

// Runs `sql` with `values` bound in order on `db` and reads all its rows.
QueryRows readRows(sqlite3* db, const QString& sql, const QVariantList& values);
