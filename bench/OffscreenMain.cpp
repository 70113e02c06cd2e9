// The main of the benchmarks that run the real windows: on the offscreen
// platform, with one program whose boxes are all answered at once, and no
// print server but one that a benchmark starts itself.
#include "bench/BenchSupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>

int main(int argc, char *argv[])
{
    useOffscreenPlatform();
    qputenv("CUPS_SERVER", QFile::encodeName(QDir::temp().filePath(QStringLiteral("no-print-server"))));
    QApplication app(argc, argv);
    BenchProgram instance;

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
