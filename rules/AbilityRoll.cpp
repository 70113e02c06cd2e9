#include "rules/AbilityRoll.h"

#include <array>
#include <optional>

namespace wyrmholt {

namespace {

enum Ability { Strength, Intelligence, Dexterity, Wisdom, Constitution, Charisma, AbilityCount };

QString &textOf(Character &c, Ability ability)
{
    switch (ability) {
    case Strength: return c.strength;
    case Intelligence: return c.intelligence;
    case Dexterity: return c.dexterity;
    case Wisdom: return c.wisdom;
    case Constitution: return c.constitution;
    case Charisma:
    case AbilityCount: break;
    }
    return c.charisma;
}

struct Adjustment {
    Ability raised;
    Ability lowered;
};

std::optional<Adjustment> adjustmentFor(Race race)
{
    switch (race) {
    case Race::Elf: return Adjustment{Dexterity, Constitution};
    case Race::Gnome: return Adjustment{Intelligence, Wisdom};
    case Race::Halfling: return Adjustment{Dexterity, Strength};
    case Race::Human:
    case Race::HalfElf: break;
    }
    return std::nullopt;
}

QString adjustedText(std::int32_t rolled, std::int32_t delta)
{
    return QStringLiteral("%1 (%2)").arg(rolled + delta).arg(rolled);
}

} // namespace

void rollAbilities(Character &c)
{
    RandomSource &random = *c.random;
    std::array<std::int32_t, AbilityCount> rolled{};
    for (auto &score : rolled)
        score = random.drawBelow(12) + 7;

    for (int a = 0; a < AbilityCount; ++a)
        textOf(c, Ability(a)) = QString::number(rolled[a]);
    if (rolled[Strength] == 18)
        c.strength = QStringLiteral("18/%1").arg(random.drawBelow(99) + 1);

    // The adjustment works from the rolled score, so a halfling's exceptional
    // strength is lowered to 17 like any other rolled 18.
    if (const auto adjustment = adjustmentFor(c.race)) {
        textOf(c, adjustment->raised) = adjustedText(rolled[adjustment->raised], +1);
        textOf(c, adjustment->lowered) = adjustedText(rolled[adjustment->lowered], -1);
    }
}

} // namespace wyrmholt
