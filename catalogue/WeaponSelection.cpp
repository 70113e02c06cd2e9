#include "catalogue/WeaponSelection.h"

#include "catalogue/CatalogueFile.h"
#include "rules/ClassTables.h"
#include "rules/Int32.h"
#include "rules/NumberText.h"

namespace wyrmholt::WeaponSelection {

namespace {

void setFullAllowance(Character &character)
{
    character.weaponSlots = QString::number(ClassTables::weaponSlots(character.charClass, character.levelNumber()));
}

} // namespace

void resetOnShow(Character &character, QStringList &catalogue)
{
    catalogue = sortedWeaponCatalogue(loadCatalogue(QStringLiteral("weapon.txt")));
    setFullAllowance(character);
}

void take(Character &character, const std::optional<QString> &selectedLine)
{
    const std::int32_t slots = readInteger(character.weaponSlots);
    if (slots <= 0 || !selectedLine)
        return;
    character.weaponSlots = QString::number(int32::sub(slots, 1));
    character.weaponChosen.append(*selectedLine);
}

void clear(Character &character)
{
    character.weaponChosen.clear();
    setFullAllowance(character);
}

} // namespace wyrmholt::WeaponSelection
