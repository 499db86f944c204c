#pragma once

#include <QString>

struct sqlite3;

// What the engine says of a failed execution, for the user. A damaged file and a full disk are
// said in Spanish, naming the file and what to do; anything else keeps the engine's own words.
namespace EngineMessage {

QString of(sqlite3* db, int resultCode);

// The file of `db` said damaged, `finding` saying how or where.
QString damaged(sqlite3* db, const QString& finding);

// A write into the database file `path` refused for want of space: the file and what to do.
QString diskFull(const QString& path);

// Whether a failure of `db` comes from a full disk: the engine says so, or a log or its shared
// memory could not grow because the system had no space left (which the engine calls an I/O
// error).
bool isDiskFull(sqlite3* db, int resultCode);

} // namespace EngineMessage
