// `make bench`: the timed loops of the database layer and the PDF layer, then the window's
// operations on the benchmark practice, and one table of them all. With --benchmark_filter,
// the window's operations run only when the filter matches "Window".
#include "BenchApplication.h"
#include "BenchTable.h"
#include "RatioReporter.h"
#include "WindowBench.h"

#include <QRegularExpression>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>

namespace {

bool windowWanted(int argc, char** argv)
{
    const char* const option = "--benchmark_filter=";
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], option, std::strlen(option)) == 0)
            return QRegularExpression(QString::fromUtf8(argv[i] + std::strlen(option))).match(u"Window").hasMatch();
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    const bool window = windowWanted(argc, argv);
    BenchApplication::ready();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (window) {
        measureTheWindow();
        if (reporter.ranAny())
            BenchTable::instance().setMemorySharedWithLoops();
    }
    BenchTable::instance().print();
    std::fflush(stdout);
    BenchApplication::closeDatabase();
    return 0;
}
