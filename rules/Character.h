#pragma once

#include "rules/RandomSource.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

namespace wyrmholt {

enum class Race { Human, Elf, Gnome, Halfling, HalfElf };
enum class CharClass { Fighter, Thief, Mage, Priest };
enum class LawAxis { Lawful, Neutral, Chaotic };
enum class MoralAxis { Good, Neutral, Evil };

// The one character being built. Shown numbers are kept as the texts shown
// and read only when a rule needs them.
struct Character {
    QString name;
    QString level = QStringLiteral("1");
    Race race = Race::Human;
    CharClass charClass = CharClass::Fighter;
    LawAxis law = LawAxis::Lawful;
    MoralAxis moral = MoralAxis::Good;

    QString strength;
    QString intelligence;
    QString dexterity;
    QString wisdom;
    QString constitution;
    QString charisma;

    QString hitPoints;

    QStringList nonweaponChosen;
    QString nonweaponSlots;
    QStringList weaponChosen;
    QString weaponSlots;
    QStringList equipmentChosen;
    QString money = QStringLiteral("0000");

    std::shared_ptr<RandomSource> random = std::make_shared<SeededRandomSource>();

    // The level text read as a whole number; throws Failure when it is not one.
    std::int32_t levelNumber() const;
};

} // namespace wyrmholt
