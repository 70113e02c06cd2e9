/*
 * Makes a character whose three chosen lists grow with one count while its other fields stay
 * fixed, so sheets of different sizes differ only in those lists.
 */
#pragma once

#include "rules/Character.h"

#include <QString>
#include <QStringList>

// One character of the benchmarks' sheets, with `itemsInEachList` lines in
// each of the three chosen lists.
inline QStringList numberedLines(const QString &pattern, qsizetype count)
{
    QStringList lines;
    lines.reserve(count);
    // Numbering starts at 0, so a count of 2 turns "sword %1, long" into "sword 0, long" and
    // "sword 1, long"; a count of 0 gives an empty list.
    for (qsizetype i = 0; i < count; ++i)
        lines.append(pattern.arg(i));
    return lines;
}

inline wyrmholt::Character sampleCharacter(qsizetype itemsInEachList)
{
    // Race, class and other fields not set below keep Character's own defaults.
    wyrmholt::Character character;
    character.name = QStringLiteral("Brannoc Ashfall");
    character.level = QStringLiteral("12");
    character.strength = QStringLiteral("18/76");
    character.intelligence = QStringLiteral("11");
    character.dexterity = QStringLiteral("15");
    character.wisdom = QStringLiteral("9");
    character.constitution = QStringLiteral("16");
    character.charisma = QStringLiteral("12");
    character.hitPoints = QStringLiteral("87");
    character.nonweaponChosen = numberedLines(QStringLiteral("Lore of %1 (2a)"), itemsInEachList);
    character.weaponChosen = numberedLines(QStringLiteral("sword %1, long"), itemsInEachList);
    character.equipmentChosen = numberedLines(QStringLiteral("Item %1, sturdy (12.5)"), itemsInEachList);
    // Set on its own, not worked out from the equipment above.
    character.money = QStringLiteral("12.5");
    return character;
}
