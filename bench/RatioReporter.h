#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>

// Console output of the timed loops plus, at the end, their rows in the BenchTable. Pairs are
// named "<name>/ours" and "<name>/bare" (the floor).
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;
    // Whether any timed loop ran (its fixtures stay in the process).
    bool ranAny() const { return !m_ours.empty() || !m_bare.empty(); }

private:
    std::map<std::string, double> m_ours; // milliseconds per iteration
    std::map<std::string, double> m_bare;
};
