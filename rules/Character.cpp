#include "rules/Character.h"

#include "rules/NumberText.h"

namespace wyrmholt {

std::int32_t Character::levelNumber() const
{
    return readInteger(level);
}

} // namespace wyrmholt
