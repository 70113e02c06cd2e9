#pragma once

#include "rules/Character.h"

#include <QString>
#include <QStringList>
#include <optional>

// Choosing weapon proficiencies from "weapon.txt" at one slot each; the same
// weapon may be taken again. Class and level are read when each step runs.
namespace wyrmholt::WeaponSelection {

// Loads "weapon.txt" into the catalogue in its sorted order, then sets the
// slots to the allowance. A failed load leaves catalogue and slots alone; a
// level that cannot be read leaves the newly loaded catalogue and the
// previous slots.
void loadCatalogueAndResetSlots(Character &character, QStringList &catalogue);

// "weapon.txt" as its window shows it, read anew and sorted. Throws Failure
// when it cannot be opened.
QStringList shownCatalogue();

// The weapon catalogue as it is shown: in the locale's alphabetical order,
// ignoring letter case; lines that compare equal keep their file order.
QStringList sortedCatalogue(QStringList lines);

// Takes the selected line while a slot is left.
void take(Character &character, const std::optional<QString> &selectedLine);

// Empties the chosen list, then sets the slots to the allowance.
void clear(Character &character);

} // namespace wyrmholt::WeaponSelection
