/*
 * Collects the suite names that test files declare while their statics are made, and prints them
 * sorted and without duplicates when the command line asks.
 */
#include "BackgroundWork.h"

#include <cstdio>
#include <cstring>

namespace BackgroundWork {

namespace {

// Filled while the test programs' statics are made, before main.
QStringList& declared()
{
    // Made at the first call, so it exists whichever test file's statics run first; a plain global
    // might not be made yet.
    static QStringList suites;
    return suites;
}

} // namespace

bool declare(const char* suite)
{
    declared().append(QString::fromLatin1(suite));
    return true;
}

QStringList suites()
{
    QStringList all = declared();
    all.sort();
    all.removeDuplicates();
    return all;
}

bool listed(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--list-background-work") == 0) {
            for (const QString& suite : suites())
                std::printf("%s\n", qPrintable(suite));
            return true;
        }
    }
    return false;
}

} // namespace BackgroundWork
