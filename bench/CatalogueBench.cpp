#include "catalogue/CatalogueFile.h"
#include "catalogue/WeaponSelection.h"

#include "support/CurrentFolder.h"

#include <benchmark/benchmark.h>

using namespace wyrmholt;

namespace {

// Catalogue lines in the shape of the equipment file, in no sorted order.
QByteArray catalogueOf(qsizetype lines)
{
    QByteArray bytes;
    for (qsizetype i = 0; i < lines; ++i)
        bytes +=
            "Item " + QByteArray::number((i * 7919) % lines) + ", sturdy (" + QByteArray::number(i % 150) + ".5)\n";
    return bytes;
}

void loadCatalogueFile(benchmark::State &state)
{
    const CurrentTemporaryFolder folder{{"equip.txt", catalogueOf(state.range(0))}};
    if (!folder.isReady()) {
        state.SkipWithError("cannot write the catalogue");
        return;
    }

    // Replaces a kept list, as a window does on every showing.
    QStringList catalogue;
    for (auto _ : state) {
        catalogue = loadCatalogue(QStringLiteral("equip.txt"));
        benchmark::DoNotOptimize(catalogue);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(loadCatalogueFile)
    ->RangeMultiplier(10)
    ->Range(1'000, 100'000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

void sortWeaponCatalogue(benchmark::State &state)
{
    const QStringList lines = catalogueLines(catalogueOf(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(WeaponSelection::sortedCatalogue(lines));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(sortWeaponCatalogue)
    ->RangeMultiplier(10)
    ->Range(1'000, 100'000)
    ->Complexity(benchmark::oNLogN)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
