// Showing a selection window reloads its catalogue and fills its list. Each
// window is measured through the real window, shown from the main window and
// hidden again, next to the same file read, split and (for weapons) sorted by
// the plain Qt reader (bench/PlainCatalogue.h). bench/ShowingRatio.cpp alternates the
// two for the ratios; these are the single figures and the parts.
#include "bench/BenchSupport.h"
#include "bench/PerLine.h"
#include "bench/PlainCatalogue.h"
#include "catalogue/CatalogueFile.h"

#include <QCoreApplication>
#include <QListView>
#include <QListWidget>
#include <QStringListModel>
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using wyrmholt::ui::SecondaryWindow;

struct CatalogueFile {
    QString name;
    QByteArray (*content)(qsizetype lines);
};

const CatalogueFile profFile{QStringLiteral("prof.txt"), nonweaponCatalogue};
const CatalogueFile weaponFile{QStringLiteral("weapon.txt"), weaponCatalogue};
const CatalogueFile equipFile{QStringLiteral("equip.txt"), equipmentCatalogue};

void showEachTime(benchmark::State &state, SecondaryWindow &window, const CatalogueFile &file)
{
    CurrentTemporaryFolder folder;
    if (!folder.write(file.name, file.content(state.range(0)))) {
        state.SkipWithError("cannot write the catalogue");
        return;
    }
    for (auto _ : state) {
        window.showFromMainWindow();
        QCoreApplication::processEvents();
        window.hide();
        QCoreApplication::processEvents();
    }
    if (const auto failure = takeReportedFailure())
        state.SkipWithError(failure->toUtf8().constData());
    perLine(state);
}

void windowShow_prof(benchmark::State &state)
{
    showEachTime(state, program().Form3, profFile);
}

void windowShow_weapon(benchmark::State &state)
{
    showEachTime(state, program().Form4, weaponFile);
}

void windowShow_equip(benchmark::State &state)
{
    showEachTime(state, program().Form5, equipFile);
}

void readPlainly(benchmark::State &state, const CatalogueFile &file, bool sorted)
{
    CurrentTemporaryFolder folder;
    if (!folder.write(file.name, file.content(state.range(0)))) {
        state.SkipWithError("cannot write the catalogue");
        return;
    }
    for (auto _ : state) {
        QStringList lines = plainCatalogueLines(file.name, sorted);
        benchmark::DoNotOptimize(lines);
    }
    perLine(state);
}

void plain_prof(benchmark::State &state)
{
    readPlainly(state, profFile, false);
}

void plain_weapon(benchmark::State &state)
{
    readPlainly(state, weaponFile, true);
}

void plain_equip(benchmark::State &state)
{
    readPlainly(state, equipFile, false);
}

// What filling the list costs, the way the windows fill it and two other ways
// Qt offers: each shows n lines in place of n others in a visible list of the
// weapon window's size, so that the figures can be set against the window's.
template <typename Fill>
void replaceShownLines(benchmark::State &state, QWidget &window, Fill fill)
{
    const QStringList lines = wyrmholt::catalogueLines(nonweaponCatalogue(state.range(0)));
    const QStringList others = chosenLines(state.range(0), QStringLiteral("(1a)"));
    window.show();
    bool odd = false;
    for (auto _ : state) {
        fill((odd = !odd) ? lines : others);
        QCoreApplication::processEvents();
    }
    perLine(state);
}

const QRect listGeometry{0, 24, 161, 177};

void listFill_appendKeepingSelection(benchmark::State &state)
{
    QWidget window;
    auto *list = new wyrmholt::ui::ListBox(&window, listGeometry, window.font());
    replaceShownLines(state, window, [list](const QStringList &lines) { list->appendKeepingSelection(lines); });
}

void listFill_addItems(benchmark::State &state)
{
    QWidget window;
    auto *list = new QListWidget(&window);
    list->setGeometry(listGeometry);
    list->setUniformItemSizes(true);
    replaceShownLines(state, window, [list](const QStringList &lines) {
        list->clear();
        list->addItems(lines);
    });
}

void listFill_stringListModel(benchmark::State &state)
{
    QWidget window;
    auto *list = new QListView(&window);
    list->setGeometry(listGeometry);
    list->setUniformItemSizes(true);
    auto *model = new QStringListModel(list);
    list->setModel(model);
    replaceShownLines(state, window, [model](const QStringList &lines) { model->setStringList(lines); });
}

#define CATALOGUE_SIZES(name) \
    BENCHMARK(name) \
        ->RangeMultiplier(10) \
        ->Range(1'000, 100'000) \
        ->Complexity(benchmark::oN) \
        ->UseRealTime() \
        ->Unit(benchmark::kMillisecond)

CATALOGUE_SIZES(windowShow_prof);
CATALOGUE_SIZES(plain_prof);
CATALOGUE_SIZES(windowShow_weapon);
CATALOGUE_SIZES(plain_weapon);
CATALOGUE_SIZES(windowShow_equip);
CATALOGUE_SIZES(plain_equip);
CATALOGUE_SIZES(listFill_appendKeepingSelection);
CATALOGUE_SIZES(listFill_addItems);
CATALOGUE_SIZES(listFill_stringListModel);

} // namespace
