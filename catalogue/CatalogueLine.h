#pragma once

#include "rules/Character.h"
#include "rules/Decimal.h"

#include <QString>
#include <cstdint>
#include <optional>

// What the selection rules read from one catalogue line: the code and cost of
// a nonweapon proficiency, the price of an equipment item.
namespace wyrmholt {

// The two characters after the first "(" of a nonweapon proficiency line, or
// the first two of a line without one: the cost digit, then the group letter.
// Shorter when the line ends sooner.
QString proficiencyCode(const QString &line);

// Slots the proficiency costs a character of the class: the cost digit, plus
// one unless the group letter is exactly the class letter or "a". None when
// the code has no cost digit, so that such a line cannot be taken.
std::optional<std::int32_t> proficiencyCost(const QString &line, CharClass charClass);

// The text between the first "(" (or the start of a line without one) and the
// first ")" of an equipment line; empty without a ")" or when it comes first.
QString priceText(const QString &line);

// The price text read as gold pieces, exactly; throws Failure when it is not
// a number.
Decimal price(const QString &line);

} // namespace wyrmholt
