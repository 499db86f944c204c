#pragma once

#include <QByteArray>
#include <QTemporaryDir>

class Panel;
struct sqlite3;
struct sqlite3_stmt;

// The practice the benchmarks run on: 50,000 patients with 250,000 progress notes (patient 1
// with 500 of them), 5,000 templates and 3,000 entries in the value list "dx", in a database
// opened as the application's, with a bare engine connection beside it and a signed-in main
// window whose patient page has listed every patient once.
struct Practice {
    QTemporaryDir folder;
    sqlite3* bare = nullptr;
    Panel* panel = nullptr;
};

// Made on first use; null when another benchmark made an application object that is not ours
// first.
Practice* practice();

// The benchmark practice's 50,000 patients and their five progress notes each, written on `db`
// in one transaction.
void fillPatientsAndNotes(sqlite3* db);

// Binds `text` as UTF-8, copied.
void bindText(sqlite3_stmt* statement, int index, const QByteArray& text);
