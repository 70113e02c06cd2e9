#pragma once

#include "rules/Character.h"

namespace wyrmholt {

// Rolls all six abilities afresh (7 to 18 each, in the order strength,
// intelligence, dexterity, wisdom, constitution, charisma), gives a strength of
// 18 a percentile, and applies the racial adjustment of the race selected now.
void rollAbilities(Character &character);

} // namespace wyrmholt
