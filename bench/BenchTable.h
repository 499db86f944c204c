#pragma once

#include <cmath>
#include <string>
#include <vector>

// The one table `make bench` prints: each operation timed through our code (ours) and as the
// bare work beneath it (the floor: the same statement on a connection with the application's
// settings, or the same drawing on a bare PDF page), their ratio, and the longest time the
// window's thread went without handling its events while ours ran, with the part of it the
// thread spent working (the rest is waiting for a processor). Times in milliseconds.
class BenchTable {
public:
    struct Row {
        std::string operation;
        double ours = NAN;
        double floor = NAN;
        double stall = NAN; // only where the window runs the operation
        double busy = NAN; // the window thread's own processor time in its longest run between events
        std::string unmeasured = {}; // why the operation could not be timed, printed in place of its times
    };

    static BenchTable& instance();
    void add(Row row);
    // Also the resident memory and the engine's share of it, when measured.
    void setMemory(double residentMegabytes, double engineMegabytes)
    {
        m_residentMegabytes = residentMegabytes;
        m_engineMegabytes = engineMegabytes;
    }
    // The memory was measured beside the timed loops' practices, which stay open to the end.
    void setMemorySharedWithLoops() { m_memorySharedWithLoops = true; }
    void print() const;

private:
    std::vector<Row> m_rows;
    double m_residentMegabytes = NAN;
    double m_engineMegabytes = NAN;
    bool m_memorySharedWithLoops = false;
};
