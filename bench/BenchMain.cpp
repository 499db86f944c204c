// `make bench`: the timed loops of the database layer and the PDF layer, then the window's
// operations on the benchmark practice, and one table of them all.
#include "BenchTable.h"
#include "RatioReporter.h"
#include "WindowBench.h"
#include "app/App.h"

#include <benchmark/benchmark.h>

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    App application(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    measureTheWindow();
    BenchTable::instance().print();
    return 0;
}
