#pragma once

#include <benchmark/benchmark.h>
#include <functional>

// One camera picture taken, timed as a user sees it: `start` begins it, `shownYet` says when the
// window shows it (the iteration's time), `storing` whether it is still being stored whole.
// Kept over the iterations: the longest time until stored and the window's longest stall.
struct CameraTaking {
    double stored = 0; // ms until stored whole, the longest so far
    double stall = 0;  // the window's longest stall so far
    double busy = 0;   // of that stall, the window's thread working

    void time(benchmark::State& state, const std::function<void()>& start, const std::function<bool()>& shownYet,
              const std::function<bool()>& storing);
    // As counters "stored_ms", "stall_ms" and "busy_ms".
    void report(benchmark::State& state) const;
};
