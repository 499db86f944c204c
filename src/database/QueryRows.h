#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <any>
#include <chrono>
#include <functional>

struct sqlite3;

// Every row of one statement, read whole, each value as text (NULL as the empty text): what a
// list or a pick list shows, ready to hand from a reading thread to the window.
struct QueryRows {
    enum class Outcome { Read, Failed, Interrupted };

    Outcome outcome = Outcome::Read;
    QString errorMessage; // the engine's message when the statement failed
    QStringList columns;
    QList<QStringList> rows;
    // The bytes of each BLOB value (a picture, a compressed file) by row and column; its text
    // cell is empty, as such bytes are no text.
    QHash<std::pair<int, int>, QByteArray> blobs;
    // What the caller's Shape made of the rows on the thread that read them.
    std::any shaped;
    // From the statement's start to its last row.
    std::chrono::nanoseconds took{0};

    bool read() const { return outcome == Outcome::Read; }
    // The index of the column named `name`, regardless of case; -1 when there is none.
    int columnIndex(const QString& name) const;
    // The bytes of the BLOB value in `row` and `column`; empty for any other value.
    QByteArray blob(int row, int column) const { return blobs.value({row, column}); }
};

// Turns rows that were read into what the caller shows, on the thread that read them, so the
// window only takes the result over. Touches nothing but the rows.
using Shape = std::function<void(QueryRows& rows)>;

// Runs `sql` with `values` bound in order on `db` and reads all its rows.
QueryRows readRows(sqlite3* db, const QString& sql, const QVariantList& values);
