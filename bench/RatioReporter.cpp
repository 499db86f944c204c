/*
 * Splits each run's name at its last slash into pair and side, keeps the times by pair, and joins
 * both sides into table rows at the end.
 */
#include "RatioReporter.h"

#include "BenchTable.h"

void RatioReporter::ReportRuns(const std::vector<Run>& runs)
{
    for (const Run& run : runs) {
        const std::string name = run.benchmark_name();
        const auto slash = name.rfind('/');
        if (slash == std::string::npos || run.iterations == 0)
            continue;
        const std::string pair = name.substr(0, slash);
        const std::string side = name.substr(slash + 1);
        // The adjusted time is per iteration in the run's own unit; dividing by the multiplier
        // gives seconds, so 2500 µs becomes 0.0025 s, then 2.5 ms.
        const double milliseconds =
            run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1000.0;
        if (side == "ours")
            m_ours[pair] = milliseconds;
        else if (side == "bare")
            m_bare[pair] = milliseconds;
    }
    ConsoleReporter::ReportRuns(runs);
}

void RatioReporter::Finalize()
{
    ConsoleReporter::Finalize();
    for (const auto& [pair, ours] : m_ours) {
        const auto bare = m_bare.find(pair);
        // A pair without a bare run gets NAN as its floor.
        BenchTable::instance().add({pair + " (warm)", ours, bare != m_bare.end() ? bare->second : NAN, NAN});
    }
}
