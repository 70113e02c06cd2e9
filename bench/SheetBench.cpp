// A sheet with 10,000 or 100,000 lines in each of the three chosen lists:
// made in memory, and saved to a file, which includes flushing it to disk.
// Saving against its floor, the same text built plainly and saved safely, is
// measured alternated in bench/ShowingRatio.cpp.
#include "rules/Failure.h"
#include "sheet/SheetWriter.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using wyrmholt::Character;

QStringList numbered(const QString &pattern, qsizetype itemsInEachList)
{
    QStringList lines;
    lines.reserve(itemsInEachList);
    for (qsizetype i = 0; i < itemsInEachList; ++i)
        lines.append(pattern.arg(i));
    return lines;
}

Character fullCharacter(qsizetype itemsInEachList)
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
    character.nonweaponChosen = numbered(QStringLiteral("Lore of %1 (2a)"), itemsInEachList);
    character.weaponChosen = numbered(QStringLiteral("sword %1, long"), itemsInEachList);
    character.equipmentChosen = numbered(QStringLiteral("Item %1, sturdy (12.5)"), itemsInEachList);
    character.money = QStringLiteral("12.5");
    return character;
}

void sheetBytes(benchmark::State &state)
{
    const Character character = fullCharacter(state.range(0));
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
    const Character character = fullCharacter(state.range(0));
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
