/*
 * Runs the start of a picture and then the event loop in short turns, first until the picture
 * shows, then until it is stored, timing each turn on the wall clock and on the thread's processor
 * clock. report() publishes what time() gathered.
 */
#include "CameraTaking.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <ctime>

namespace {

// The processor time of the window's thread so far: a stall that took far longer waited for a processor.
double threadBusyMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

} // namespace

void CameraTaking::time(benchmark::State& state, const std::function<void()>& start, const std::function<bool()>& shownYet,
                        const std::function<bool()>& storing)
{
    QElapsedTimer clock;
    clock.start();
    const auto step = [&](const std::function<void()>& work) {
        const qint64 began = clock.nsecsElapsed();
        const double busyBefore = threadBusyMs();
        work();
        const double took = double(clock.nsecsElapsed() - began) / 1e6;
        // Busy belongs to the longest turn and is no maximum of its own: 40 ms taken with 10 ms
        // busy means 30 ms waiting.
        if (took > stall) {
            stall = took;
            busy = threadBusyMs() - busyBefore;
        }
    };
    // A handler that runs past the 5 ms is not interrupted, so it shows up as a long turn.
    const auto events = [] { QCoreApplication::processEvents(QEventLoop::AllEvents, 5); };
    step(start);
    while (!shownYet())
        step(events);
    state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    while (storing())
        step(events);
    stored = std::max(stored, double(clock.nsecsElapsed()) / 1e6);
}

void CameraTaking::report(benchmark::State& state) const
{
    state.counters["stored_ms"] = stored;
    state.counters["stall_ms"] = stall;
    state.counters["busy_ms"] = busy;
}
