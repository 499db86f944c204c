/*
 * Collects result rows from all benchmarks in one shared table and prints them at the end, in the
 * order they were added. NAN stands for a figure that doesn't exist and prints as a dash.
 */
#include "BenchTable.h"

#include <cstdio>

BenchTable& BenchTable::instance()
{
    static BenchTable table;
    return table;
}

void BenchTable::add(Row row)
{
    m_rows.push_back(std::move(row));
}

void BenchTable::print() const
{
    const auto cell = [](double value) {
        char text[32];
        if (std::isnan(value))
            std::snprintf(text, sizeof text, "%12s", "-");
        else
            std::snprintf(text, sizeof text, "%12.3f", value);
        return std::string(text);
    };
    std::printf("\n%-44s %12s %12s %12s %12s %12s\n", "operation", "ours ms", "floor ms", "ours/floor", "stall ms",
                "busy ms");
    for (const Row& row : m_rows) {
        // A row that carries a reason prints that reason in place of its figures.
        if (!row.unmeasured.empty()) {
            std::printf("%-44s not measured: %s\n", row.operation.c_str(), row.unmeasured.c_str());
            continue;
        }
        // The comparison is false for NAN as well as for zero, so without a floor the ratio is a
        // dash and nothing is divided by zero; 6 ms over 2 ms prints 3.000.
        const double ratio = row.floor > 0 ? row.ours / row.floor : NAN;
        std::printf("%-44s %s %s %s %s %s\n", row.operation.c_str(), cell(row.ours).c_str(), cell(row.floor).c_str(),
                    cell(ratio).c_str(), cell(row.stall).c_str(), cell(row.busy).c_str());
    }
    // The memory line appears only once a measurement has been stored.
    if (!std::isnan(m_residentMegabytes))
        std::printf("\nresident memory after a session's use, every page visited: %.0f MB (the engine's page caches: "
                    "%.0f MB)%s\n", m_residentMegabytes, m_engineMegabytes,
                    m_memorySharedWithLoops ? "\n  (with the timed loops' practices still open: --benchmark_filter=Window "
                                              "measures the application alone)"
                                            : "");
}
