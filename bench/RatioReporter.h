#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>

// Console output plus, at the end, how much slower each operation is through our database
// layer than the same statement on the bare engine. Pairs are named "<name>/ours" and
// "<name>/bare".
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    std::map<std::string, double> m_ours;
    std::map<std::string, double> m_bare;
};
