// A sheet with 10,000 or 100,000 lines in each of the three chosen lists:
// made in memory, and saved to a file, which includes flushing it to disk.
// Saving against its floor, the same text built plainly and saved safely, is
// measured alternated in bench/ShowingRatio.cpp.
#include "rules/Failure.h"
#include "sheet/SheetWriter.h"

#include "SampleCharacter.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using wyrmholt::Character;

void sheetBytes(benchmark::State &state)
{
    const Character character = sampleCharacter(state.range(0));
    qint64 bytes = 0;
    for (auto _ : state) {
        const QByteArray sheet = wyrmholt::SheetWriter::sheetBytes(character);
        bytes += sheet.size();
        benchmark::DoNotOptimize(sheet);
    }
    state.SetBytesProcessed(bytes);
}
BENCHMARK(sheetBytes)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

void saveSheet(benchmark::State &state)
{
    const Character character = sampleCharacter(state.range(0));
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("character.htm"));
    const qint64 bytes = wyrmholt::SheetWriter::sheetBytes(character).size();
    for (auto _ : state) {
        try {
            wyrmholt::SheetWriter::saveSheet(path, character);
        } catch (const wyrmholt::Failure &failure) {
            state.SkipWithError(failure.what());
            return;
        }
    }
    state.SetBytesProcessed(bytes * state.iterations());
}
BENCHMARK(saveSheet)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
