#pragma once

#include <QByteArray>
#include <QString>
#include <benchmark/benchmark.h>

struct sqlite3;

// What the benchmarks of windows share: our application object and its practice database.
namespace BenchApplication {

// The key of every benchmark's practice database.
QByteArray key();

// Makes the application object, an App (its widgets need one), on first use and keeps it to the
// end of the process. False when another benchmark made an application object that is not ours.
bool ready();

// Closes the application's database, when there is an application of ours, ending its reading
// thread: left running, it would still use the libraries beneath it while the process's statics
// are torn down at exit.
void closeDatabase();

// Creates the practice database in `folder` as the application's open database and returns a
// bare engine connection to the same file; fatal when either fails.
sqlite3* createPractice(const QString& folder);

// A bare engine connection to the application's open database, with the application's page
// cache (the journal is the file's); fatal when it fails.
sqlite3* openBare();

// `fixture`, or null with the run marked skipped: a fixture is null when another benchmark made
// an application object that is not ours first.
template <typename Fixture>
Fixture* orSkip(benchmark::State& state, Fixture* fixture)
{
    if (!fixture)
        state.SkipWithError("the application object was made by another benchmark");
    return fixture;
}

} // namespace BenchApplication
