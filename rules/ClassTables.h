#pragma once

#include "rules/Character.h"
#include "rules/RandomSource.h"

#include <array>
#include <cstdint>
#include <optional>

// The class and level tables: the attack number, saving throws, slots and the
// starting purse.
namespace wyrmholt {

// Saving-throw targets in the order Paralyzation, Poison, Death Magic; Rod,
// Staff, Wand; Petrification, Polymorph; Breath Weapon; Spell.
using SaveRow = std::array<std::int32_t, 5>;

// Every number that depends on class and level alone. Levels wrap in 32 bits
// and integer division truncates toward zero.
namespace ClassTables {

std::int32_t thac0(CharClass charClass, std::int32_t level);

// None for a level outside every band of the class.
std::optional<SaveRow> saveRow(CharClass charClass, std::int32_t level);

std::int32_t nonweaponSlots(CharClass charClass, std::int32_t level);
std::int32_t weaponSlots(CharClass charClass, std::int32_t level);

// Gold pieces; draws from the generator on every call.
std::int32_t startingPurse(CharClass charClass, RandomSource &random);

} // namespace ClassTables

} // namespace wyrmholt
