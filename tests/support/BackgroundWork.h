#pragma once

#include <QStringList>

// The test suites of background work: their tests hand work to another thread or process (the
// background reader or writer, the picture intake, the print system's client, a second
// program) while the window goes on, where a race shows only now and
// then. A suite says so beside its fixture with BACKGROUND_WORK_SUITE(Suite); a test program
// started with --list-background-work prints its suites, one a line, and runs nothing, so that
// CI can run them again and again.
namespace BackgroundWork {

bool declare(const char* suite);
QStringList suites();

// Handles --list-background-work: true when it was given and the list printed.
bool listed(int argc, char** argv);

} // namespace BackgroundWork

#define BACKGROUND_WORK_SUITE(Suite) \
    [[maybe_unused]] static const bool Suite##IsBackgroundWork = BackgroundWork::declare(#Suite)
