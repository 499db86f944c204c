// `make bench`: the timed loops of the database layer and the PDF layer, then the window's
// operations on the benchmark practice and the print icon to its dialog, and one table of them
// all. With --benchmark_filter, the window's operations run only when the filter matches
// "Window", the print dialog's only when it matches "PrintDialog".
#include "BenchApplication.h"
#include "BenchTable.h"
#include "PrintDialogBench.h"
#include "RatioReporter.h"
#include "WindowBench.h"

#include <QRegularExpression>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>

namespace {

bool wanted(int argc, char** argv, QStringView name)
{
    const char* const option = "--benchmark_filter=";
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], option, std::strlen(option)) == 0)
            return QRegularExpression(QString::fromUtf8(argv[i] + std::strlen(option))).match(name).hasMatch();
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    const bool window = wanted(argc, argv, u"Window");
    const bool printDialog = wanted(argc, argv, u"PrintDialog");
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
    if (printDialog)
        measureThePrintDialog();
    BenchTable::instance().print();
    std::fflush(stdout);
    BenchApplication::closeDatabase();
    return 0;
}
