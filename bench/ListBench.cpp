// Lists under hostile sizes: a catalogue that only grew at its end, shown
// again through the real nonweapon window; a chosen list that gains many
// lines at once; and taking one very long catalogue line with ">>". The
// yardsticks are reading the same file alone and one copy of the long line.
#include "bench/BenchSupport.h"
#include "bench/PerLine.h"
#include "catalogue/CatalogueFile.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

using wyrmholt::ui::ListBox;

// What the catalogue held at its first showing; the rest was appended since.
constexpr qsizetype shownBefore = 1'000;

QByteArray firstLines(const QByteArray &bytes, qsizetype lines)
{
    qsizetype end = 0;
    for (qsizetype line = 0; line < lines; ++line)
        end = bytes.indexOf('\n', end) + 1;
    return bytes.left(end);
}

// Each iteration shows the window with the first lines, hides it (not
// timed), then shows it again with the whole grown file: the reload,
// the refilled list, its first paint.
void catalogueReload_appended(benchmark::State &state)
{
    CurrentTemporaryFolder folder;
    const QByteArray grown = nonweaponCatalogue(shownBefore + state.range(0));
    const QByteArray before = firstLines(grown, shownBefore);
    wyrmholt::ui::TForm3 &window = program().Form3;
    for (auto _ : state) {
        state.PauseTiming();
        if (!folder.write(QStringLiteral("prof.txt"), before)) {
            state.SkipWithError("cannot write the catalogue");
            break;
        }
        window.showFromMainWindow();
        QCoreApplication::processEvents();
        window.hide();
        QCoreApplication::processEvents();
        if (!folder.write(QStringLiteral("prof.txt"), grown)) {
            state.SkipWithError("cannot write the catalogue");
            break;
        }
        state.ResumeTiming();
        window.showFromMainWindow();
        QCoreApplication::processEvents();
        state.PauseTiming();
        window.hide();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    if (const auto failure = takeReportedFailure())
        state.SkipWithError(failure->toUtf8().constData());
    perLine(state);
}

// The same grown file, read and split alone.
void catalogueReload_readOnly(benchmark::State &state)
{
    CurrentTemporaryFolder folder;
    if (!folder.write(QStringLiteral("prof.txt"), nonweaponCatalogue(shownBefore + state.range(0)))) {
        state.SkipWithError("cannot write the catalogue");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(wyrmholt::loadCatalogue(QStringLiteral("prof.txt")));
    perLine(state);
}

// A visible chosen list of the nonweapon window's size showing 1,000 lines
// gains n more at once (not timed: going back to the 1,000).
void chosenList_append(benchmark::State &state)
{
    const QStringList grown = chosenLines(shownBefore + state.range(0), QStringLiteral("(1a)"));
    const QStringList before = grown.first(shownBefore);
    QWidget window;
    auto *list = new ListBox(&window, {176, 28, 129, 101}, window.font());
    window.show();
    for (auto _ : state) {
        state.PauseTiming();
        list->appendKeepingSelection(before);
        QCoreApplication::processEvents();
        // A copy, as the chosen list in the character is one.
        const QStringList next = QStringList(grown.begin(), grown.end());
        state.ResumeTiming();
        list->appendKeepingSelection(next);
        QCoreApplication::processEvents();
    }
    perLine(state);
}

QString longLine(qsizetype characters)
{
    return QStringLiteral("Lore (1a) ") + QString(characters, u'x');
}

// The nonweapon window shows a catalogue of one line of n characters,
// selected; one iteration clicks ">>" and processes the events, so the
// chosen list shows it. "Clear" (not timed) gives the slots back.
void takeLongLine_click(benchmark::State &state)
{
    CurrentTemporaryFolder folder;
    if (!folder.write(QStringLiteral("prof.txt"), longLine(state.range(0)).toUtf8())) {
        state.SkipWithError("cannot write the catalogue");
        return;
    }
    wyrmholt::ui::TForm3 &window = program().Form3;
    window.showFromMainWindow();
    QCoreApplication::processEvents();
    window.proflist->setCurrentIndex(window.proflist->model()->index(0, 0));
    for (auto _ : state) {
        window.addprofbut->click();
        QCoreApplication::processEvents();
        state.PauseTiming();
        if (window.ListBox2->model()->rowCount() != 1)
            state.SkipWithError("the line was not taken");
        window.removeprofbut->click();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    window.hide();
    QCoreApplication::processEvents();
    if (const auto failure = takeReportedFailure())
        state.SkipWithError(failure->toUtf8().constData());
}

void takeLongLine_copy(benchmark::State &state)
{
    const QString line = longLine(state.range(0));
    for (auto _ : state) {
        QString copy(line.constData(), line.size());
        benchmark::DoNotOptimize(copy);
    }
}

BENCHMARK(catalogueReload_appended)->Arg(200'000)->Arg(1'000'000)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(catalogueReload_readOnly)->Arg(200'000)->Arg(1'000'000)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(chosenList_append)->Arg(200'000)->Arg(1'000'000)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(takeLongLine_click)
    ->Arg(10'000)
    ->Arg(1'000'000)
    ->Arg(10'000'000)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(takeLongLine_copy)
    ->Arg(10'000)
    ->Arg(1'000'000)
    ->Arg(10'000'000)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
