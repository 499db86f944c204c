#include "RatioReporter.h"

#include <cstdio>

void RatioReporter::ReportRuns(const std::vector<Run>& runs)
{
    for (const Run& run : runs) {
        const std::string name = run.benchmark_name();
        const auto slash = name.rfind('/');
        if (slash == std::string::npos || run.iterations == 0)
            continue;
        const std::string pair = name.substr(0, slash);
        const std::string side = name.substr(slash + 1);
        const double perIteration = run.GetAdjustedRealTime();
        if (side == "ours")
            m_ours[pair] = perIteration;
        else if (side == "bare")
            m_bare[pair] = perIteration;
    }
    ConsoleReporter::ReportRuns(runs);
}

void RatioReporter::Finalize()
{
    ConsoleReporter::Finalize();
    std::printf("\n%-28s %12s\n", "operation", "ours / bare");
    for (const auto& [pair, ours] : m_ours) {
        const auto bare = m_bare.find(pair);
        if (bare != m_bare.end() && bare->second > 0)
            std::printf("%-28s %12.2f\n", pair.c_str(), ours / bare->second);
    }
}
