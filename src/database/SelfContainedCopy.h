#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

struct sqlite3;

// Writes a copy of an open database as one file that needs nothing beside it: no log, no
// shared memory, not even write-ahead mode in its header, so it can be carried, synchronised or
// put in place of a practice file on its own.
namespace SelfContainedCopy {

// Copies `source` (keyed with `key`) into `targetFile`, whose folder must exist. The copy is
// written under a working name, verified, renamed into place (an existing target goes with its
// own log files) and verified again under its final name; any failure leaves no copy behind.
// Working copies that an earlier copy to the same file left when it was cut short go first.
// Refuses a target whose name carries another file's log or journal but no database. Returns
// false with the reason in *error.
//
// `progress`, when given, is told after each part of the copy how many of the source's pages
// are copied of how many; answering false stops the copy before it is put in place, the target
// left as it was: write then returns false with *error empty.
using Progress = std::function<bool(int copied, int total)>;
bool write(sqlite3* source, const QByteArray& key, const QString& targetFile, QString* error, const Progress& progress = {});

} // namespace SelfContainedCopy
