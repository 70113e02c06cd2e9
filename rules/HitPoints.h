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

// Reseeds the generator (always, even when a later step stops), then rolls
// level x draw + 1 into hitPoints. Throws Failure for a level that is not a number.
HitPointOutcome rollHitPoints(Character &character);

} // namespace wyrmholt
