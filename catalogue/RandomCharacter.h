#pragma once

#include "rules/Character.h"
#include "rules/RandomSource.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// A whole random character in one step, made by the rules a user makes one
// by, so that every random character is one that could have been made by hand.
namespace wyrmholt::RandomCharacter {

// Takes a failure that is reported and then gone on from.
using Report = std::function<void(const QString &failureText)>;

// The catalogues as the three selection windows show them; a random character
// loads each anew, as its window's showing does.
struct Catalogues {
    QStringList &nonweapon;
    QStringList &weapons;
    QStringList &equipment;
};

// Reseeds the generator from a source that differs on every call, then draws
// the race, the class, the law axis and the moral axis, each with equal
// chance; rolls the abilities as Roll does and the hit points as HP does, but
// without its reseed, at the level as typed; and then, for the nonweapon
// proficiencies, the weapons and the equipment in turn, empties the chosen
// list, loads the catalogue as its window's showing does (the slots reset,
// the purse rolled) and offers every line of it once, in a random order, to
// the rule that ">>" runs, keeping what that takes. A price that cannot be
// read is one more refusal. The name and the level stay.
//
// Throws Failure for a level that cannot be read, at the hit points, and
// changes nothing after them. A catalogue that cannot be opened goes to
// `report`; its chosen list stays empty and the next catalogue follows.
void make(Character &character, const Catalogues &catalogues, const Report &report);

// A catalogue's lines each as the rules take a selected line, made once, so
// that offering a line to a rule copies nothing.
using SelectableLines = std::vector<std::optional<QString>>;

// What a batch draws its characters among, and from what seed.
struct Order {
    // The generator's seed for the whole batch, so that the batch can be made
    // again; none for a source that differs on every call, as make() uses.
    std::optional<std::uint32_t> seed;
    // Each drawn among these with equal chance. Every race and class, in the
    // order the window lists them, draws exactly as make() draws.
    std::vector<Race> races{Race::Human, Race::Elf, Race::Gnome, Race::Halfling, Race::HalfElf};
    std::vector<CharClass> classes{CharClass::Fighter, CharClass::Thief, CharClass::Mage, CharClass::Priest};
};

// Characters made one after another as make() makes them, from one seed and
// from catalogues read once: a party written without the windows.
class Batch {
public:
    // Seeds `random` once for the whole batch: with the order's seed, or as
    // make() reseeds it. The order's lists are not empty.
    Batch(std::shared_ptr<RandomSource> random, Report report, Order order = {});

    // The next character, with an empty name and this level. The catalogues
    // are read when the first character comes to them; one that cannot be
    // opened is reported then, once, and its list stays empty on every
    // character. Throws Failure for a level that cannot be read.
    Character next(const QString &level);

private:
    std::shared_ptr<RandomSource> m_random;
    Report m_report;
    Order m_order;
    // Each catalogue as read, or none when it could not be opened; none at
    // all until they are read.
    std::optional<std::array<std::optional<SelectableLines>, 3>> m_catalogues;
};

} // namespace wyrmholt::RandomCharacter
