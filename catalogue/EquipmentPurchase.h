#pragma once

#include "rules/Character.h"

#include <QString>
#include <QStringList>
#include <optional>

// Buying equipment from "equip.txt" out of a purse rolled for the class. Each
// line can be bought once. A refusal changes nothing and says nothing; a
// Failure stops the step where it happened.
namespace wyrmholt::EquipmentPurchase {

// Loads "equip.txt" into the catalogue, then rolls a fresh purse. A failed
// load leaves catalogue and money alone and rolls nothing.
void loadCatalogueAndRollPurse(Character &character, QStringList &catalogue);

// "equip.txt" as its window shows it, read anew. Throws Failure when it cannot be opened.
QStringList shownCatalogue();

// Rolls a fresh purse for the class selected now, as a load does after it.
void rollPurse(Character &character);

// Buys the selected line when it is not empty, not bought already (letter
// case aside), its price is not negative and the money covers it. A price
// that cannot be read fails and changes nothing.
void buy(Character &character, const std::optional<QString> &selectedLine);

// Empties the bought list; what was spent stays spent.
void clear(Character &character);

} // namespace wyrmholt::EquipmentPurchase
