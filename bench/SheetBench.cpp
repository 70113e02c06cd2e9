// A sheet with 10,000 lines in each of the three chosen lists: made in memory,
// and saved to a file, which includes flushing it to disk. Saving against its
// floor, write and fsync of the same bytes, is measured alternated in
// bench/ShowingRatio.cpp.
#include "rules/Failure.h"
#include "sheet/SheetWriter.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using wyrmholt::Character;

constexpr qsizetype itemsInEachList = 10'000;

QStringList numbered(const QString &pattern)
{
    QStringList lines;
    lines.reserve(itemsInEachList);
    for (qsizetype i = 0; i < itemsInEachList; ++i)
        lines.append(pattern.arg(i));
    return lines;
}

Character fullCharacter()
{
    Character character;
    character.name = QStringLiteral("Brannoc Ashfall");
    character.level = QStringLiteral("12");
    character.strength = QStringLiteral("18/76");
    character.intelligence = QStringLiteral("11");
    character.dexterity = QStringLiteral("15");
    character.wisdom = QStringLiteral("9");
    character.constitution = QStringLiteral("16");
    character.charisma = QStringLiteral("12");
    character.hitPoints = QStringLiteral("87");
    character.nonweaponChosen = numbered(QStringLiteral("Lore of %1 (2a)"));
    character.weaponChosen = numbered(QStringLiteral("sword %1, long"));
    character.equipmentChosen = numbered(QStringLiteral("Item %1, sturdy (12.5)"));
    character.money = QStringLiteral("12.5");
    return character;
}

void sheetBytes_10000(benchmark::State &state)
{
    const Character character = fullCharacter();
    qint64 bytes = 0;
    for (auto _ : state) {
        const QByteArray sheet = wyrmholt::SheetWriter::sheetBytes(character);
        bytes += sheet.size();
        benchmark::DoNotOptimize(sheet);
    }
    state.SetBytesProcessed(bytes);
}
BENCHMARK(sheetBytes_10000)->Unit(benchmark::kMillisecond);

void saveSheet_10000(benchmark::State &state)
{
    const Character character = fullCharacter();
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
BENCHMARK(saveSheet_10000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
