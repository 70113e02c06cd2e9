// A party of 1,000 random characters from the sample catalogues, as
// "wyrmholt --random 1000" makes it: made alone, and made and written, each
// sheet saved as Save saves one (a new file, flushed to disk, renamed over
// the sheet of the run before). A figure to know, with no goal.
#include "catalogue/RandomCharacter.h"
#include "sheet/SheetWriter.h"
#include "ui/startup/RandomSheets.h"

#include "support/CurrentFolder.h"
#include "support/FileContents.h"

#include <benchmark/benchmark.h>

using namespace wyrmholt;

namespace {

constexpr int partySize = 1000;

QByteArray sampleCatalogue(const char *name)
{
    return fileBytes(QStringLiteral(WYRMHOLT_DATA_DIR "/") + QLatin1String(name));
}

// The folder a user runs the program in: the sample catalogues, current.
class SampleFolder : public CurrentTemporaryFolder {
public:
    SampleFolder()
        : CurrentTemporaryFolder{{"prof.txt", sampleCatalogue("prof.txt")},
                                 {"weapon.txt", sampleCatalogue("weapon.txt")},
                                 {"equip.txt", sampleCatalogue("equip.txt")}}
    {}
};

void makeParty(benchmark::State &state)
{
    const SampleFolder folder;
    if (!folder.isReady()) {
        state.SkipWithError("cannot write the catalogues");
        return;
    }
    for (auto _ : state) {
        RandomCharacter::Batch batch(std::make_shared<SeededRandomSource>(), [](const QString &) {});
        for (int i = 0; i < partySize; ++i)
            benchmark::DoNotOptimize(SheetWriter::sheetBytes(batch.next(QStringLiteral("1"))));
    }
}
BENCHMARK(makeParty)->Unit(benchmark::kMillisecond);

void makeAndWriteParty(benchmark::State &state)
{
    const SampleFolder folder;
    if (!folder.isReady()) {
        state.SkipWithError("cannot write the catalogues");
        return;
    }
    const ui::RandomSheetsOutput output{
        [](const QString &) {}, [&state](const QString &text) { state.SkipWithError(text.toStdString().c_str()); }};
    for (auto _ : state)
        if (ui::writeRandomSheets({partySize, QStringLiteral("1"), QString()}, std::make_shared<SeededRandomSource>(),
                                  output)
            != 0)
            return;
}
BENCHMARK(makeAndWriteParty)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
