// Taking or buying one more line when 10,000 are chosen already: the rule on
// its own, and the ">>" click in the real window, which also shows the result.
#include "bench/BenchSupport.h"
#include "catalogue/EquipmentPurchase.h"
#include "catalogue/NonweaponSelection.h"
#include "catalogue/WeaponSelection.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

using wyrmholt::Character;
using Rule = void (*)(Character &, const std::optional<QString> &);

constexpr qsizetype alreadyChosen = 10'000;
constexpr qsizetype catalogueSize = 10'000;
// The chosen list grows by no more than 2 % while the clicks are measured.
constexpr benchmark::IterationCount clicks = 200;
const QString plenty = QStringLiteral("1000000000");

struct Choice {
    QStringList Character::*chosen;
    QString Character::*counter;
    Rule rule;
    QString line;
    QString chosenTail;
};

const Choice nonweapon{&Character::nonweaponChosen, &Character::nonweaponSlots, wyrmholt::NonweaponSelection::take,
                       QStringLiteral("Lore of taking (1a)"), QStringLiteral("(1a)")};
const Choice weapon{&Character::weaponChosen, &Character::weaponSlots, wyrmholt::WeaponSelection::take,
                    QStringLiteral("sword taken, long"), QStringLiteral("long")};
const Choice equipment{&Character::equipmentChosen, &Character::money, wyrmholt::EquipmentPurchase::buy,
                       QStringLiteral("Item taken, sturdy (12.5)"), QStringLiteral("(1.5)")};

// The rule sees exactly 10,000 chosen lines every time: the line it added and
// what it spent are given back before the next run.
void byRule(benchmark::State &state, const Choice &choice)
{
    Character character;
    character.*choice.chosen = chosenLines(alreadyChosen, choice.chosenTail);
    character.*choice.counter = plenty;
    choice.rule(character, choice.line);
    if ((character.*choice.chosen).size() != alreadyChosen + 1) {
        state.SkipWithError("the rule refused the line");
        return;
    }
    for (auto _ : state) {
        (character.*choice.chosen).removeLast();
        character.*choice.counter = plenty;
        choice.rule(character, choice.line);
    }
}

void takeNonweapon_rule(benchmark::State &state)
{
    byRule(state, nonweapon);
}

void takeWeapon_rule(benchmark::State &state)
{
    byRule(state, weapon);
}

void buyEquipment_rule(benchmark::State &state)
{
    byRule(state, equipment);
}

// Lines from the end of the catalogue, each one once, or its first line every
// time (weapons may be taken again): finding the selected line costs the most
// for the last line and the least for the first.
enum class Pick { FromTheEnd, FirstLine };

// A click on ">>" with a line of the 10,000-line catalogue selected, counted
// until the window has shown the grown list; selecting the line is not timed.
void byClick(benchmark::State &state, wyrmholt::ui::SecondaryWindow &window, wyrmholt::ui::ListBox &catalogue,
             QAbstractButton &take, const Choice &choice, const QString &fileName,
             QByteArray (*content)(qsizetype lines), Pick pick = Pick::FromTheEnd)
{
    CurrentTemporaryFolder folder;
    if (!folder.write(fileName, content(catalogueSize))) {
        state.SkipWithError("cannot write the catalogue");
        return;
    }
    wyrmholt::ui::Program &running = program();
    running.Form1.lvledit->setText(QStringLiteral("99999999"));
    running.character.*choice.chosen = chosenLines(alreadyChosen, choice.chosenTail);
    window.showFromMainWindow();
    // The purse is rolled on showing; only the rule's own arithmetic matters here.
    running.character.money = plenty;
    QCoreApplication::processEvents();

    int row = pick == Pick::FirstLine ? 0 : catalogue.model()->rowCount() - 1;
    for (auto _ : state) {
        state.PauseTiming();
        catalogue.setCurrentIndex(catalogue.model()->index(pick == Pick::FirstLine ? row : row--, 0));
        state.ResumeTiming();
        take.click();
        QCoreApplication::processEvents();
    }
    if (const auto failure = takeReportedFailure())
        state.SkipWithError(failure->toUtf8().constData());
    else if ((running.character.*choice.chosen).size() != alreadyChosen + state.iterations())
        state.SkipWithError("a click took nothing");

    window.hide();
    QCoreApplication::processEvents();
    (running.character.*choice.chosen).clear();
    running.Form1.lvledit->setText(QStringLiteral("1"));
}

void takeNonweapon_click(benchmark::State &state)
{
    auto &form = program().Form3;
    byClick(state, form, *form.proflist, *form.addprofbut, nonweapon, QStringLiteral("prof.txt"), nonweaponCatalogue);
}

void takeWeapon_click(benchmark::State &state)
{
    auto &form = program().Form4;
    byClick(state, form, *form.weaplist1, *form.addbut, weapon, QStringLiteral("weapon.txt"), weaponCatalogue);
}

void takeWeapon_clickFirstLine(benchmark::State &state)
{
    auto &form = program().Form4;
    byClick(state, form, *form.weaplist1, *form.addbut, weapon, QStringLiteral("weapon.txt"), weaponCatalogue,
            Pick::FirstLine);
}

void buyEquipment_click(benchmark::State &state)
{
    auto &form = program().Form5;
    byClick(state, form, *form.eqlist1, *form.SpeedButton1, equipment, QStringLiteral("equip.txt"), equipmentCatalogue);
}

BENCHMARK(takeNonweapon_rule)->Unit(benchmark::kMicrosecond);
BENCHMARK(takeNonweapon_click)->Iterations(clicks)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(takeWeapon_rule)->Unit(benchmark::kMicrosecond);
BENCHMARK(takeWeapon_click)->Iterations(clicks)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(takeWeapon_clickFirstLine)->Iterations(clicks)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(buyEquipment_rule)->Unit(benchmark::kMicrosecond);
BENCHMARK(buyEquipment_click)->Iterations(clicks)->UseRealTime()->Unit(benchmark::kMicrosecond);

} // namespace
