#pragma once

#include "rules/Character.h"

#include <QString>
#include <QStringList>
#include <optional>

// Choosing nonweapon proficiencies from "prof.txt" against the nonweapon slots.
// Class and level are read when each step runs. A refusal changes nothing and
// says nothing; a Failure stops the step where it happened.
namespace wyrmholt::NonweaponSelection {

// Loads "prof.txt" into the catalogue, then sets the slots to the allowance.
// A failed load leaves catalogue and slots alone; a level that cannot be read
// leaves the newly loaded catalogue and the previous slots.
void loadCatalogueAndResetSlots(Character &character, QStringList &catalogue);

// "prof.txt" as its window shows it, read anew. Throws Failure when it cannot be opened.
QStringList shownCatalogue();

// Takes the selected line when the slots cover its cost and it is not chosen
// already, letter case aside.
void take(Character &character, const std::optional<QString> &selectedLine);

// Empties the chosen list, then sets the slots to the allowance.
void clear(Character &character);

} // namespace wyrmholt::NonweaponSelection
