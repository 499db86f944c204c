#pragma once

struct sqlite3;

// The connection's LIKE compared through TextFolding on both sides, so "garcia%" finds
// "García" and "%MIGRANA%" finds "Migraña". Its wildcards ("%", "_") and ESCAPE clause are the
// engine's; a pattern has no length limit (matching never recurses).
namespace FoldingLike {

// Replaces the connection's like() of two and three arguments; the engine's result code.
int install(sqlite3* db);

} // namespace FoldingLike
