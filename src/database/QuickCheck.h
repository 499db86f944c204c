#pragma once

#include <QString>
#include <optional>

struct sqlite3;

// The engine's quick check of an open database, for saying where a file is damaged when a
// read of it failed.
namespace QuickCheck {

// Where the check finds the file damaged first ("página 21", or the engine's finding when it
// names no page); none when it finds the file sound or cannot tell.
std::optional<QString> damage(sqlite3* db);

} // namespace QuickCheck
