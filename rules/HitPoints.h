#pragma once

#include "rules/Character.h"

#include <QString>

// The hit-point roll: the hit die of a class and constitution, and the roll
// itself with what it says when the abilities are not rolled yet.
namespace wyrmholt {

enum class HitPointOutcome { Rolled, NothingRolledYet };

// The message shown, as it stands, when hit points are asked for before the abilities.
inline const QString rollStatisticsFirst = QStringLiteral("Roll Statistics First!");

// The hit die for a class and constitution text. A race-adjusted text counts
// as its adjusted number, the part before " (".
std::int32_t hitDie(CharClass charClass, const QString &constitutionText);

// Rolls level x draw + 1 into hitPoints from the generator as it stands.
// Throws Failure for a level that is not a number.
HitPointOutcome drawHitPoints(Character &character);

// Reseeds the generator from the clock (always, even when a later step
// stops), then draws the hit points as drawHitPoints does.
HitPointOutcome rollHitPoints(Character &character);

} // namespace wyrmholt
