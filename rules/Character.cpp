#include "rules/Character.h"

#include "rules/NumberText.h"

namespace wyrmholt {

QChar classLetter(CharClass charClass)
{
    switch (charClass) {
    case CharClass::Fighter: return u'f';
    case CharClass::Thief: return u't';
    case CharClass::Mage: return u'm';
    case CharClass::Priest: return u'p';
    }
    return u'f';
}

std::int32_t Character::levelNumber() const
{
    return readInteger(level);
}

} // namespace wyrmholt
