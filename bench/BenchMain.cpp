// `make bench`: the timed loops of the database layer and the PDF layer, then the window's
// operations on the benchmark practice, and one table of them all.
#include "BenchApplication.h"
#include "BenchTable.h"
#include "RatioReporter.h"
#include "WindowBench.h"

#include <benchmark/benchmark.h>
#include <cstdio>

int main(int argc, char** argv)
{
    BenchApplication::ready();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    measureTheWindow();
    BenchTable::instance().print();
    std::fflush(stdout);
    return 0;
}
