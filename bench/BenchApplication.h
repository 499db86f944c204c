#pragma once

#include <QByteArray>

struct sqlite3_stmt;

namespace BenchApplication {

// Makes the application object (offscreen unless a platform is set) when none exists; false
// when one exists that is not ours, whose windows the page benchmarks cannot use.
bool ensure();

// Binds UTF-8 text to a placeholder of a statement on the bare engine.
void bindText(sqlite3_stmt* statement, int index, const QByteArray& text);

} // namespace BenchApplication
