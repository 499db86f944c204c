#pragma once

#include <QString>

struct sqlite3;

// What the engine says of a failed execution, for the user. A damaged file is said in Spanish,
// naming the file and what to do; anything else keeps the engine's own words.
namespace EngineMessage {

QString of(sqlite3* db, int resultCode);

} // namespace EngineMessage
