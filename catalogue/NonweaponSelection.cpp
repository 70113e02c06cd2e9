#include "catalogue/NonweaponSelection.h"

#include "catalogue/CatalogueFile.h"
#include "catalogue/CatalogueLine.h"
#include "rules/ClassTables.h"
#include "rules/Int32.h"
#include "rules/NumberText.h"

namespace wyrmholt::NonweaponSelection {

namespace {

void setFullAllowance(Character &character)
{
    character.nonweaponSlots =
        QString::number(ClassTables::nonweaponSlots(character.charClass, character.levelNumber()));
}

} // namespace

void loadCatalogueAndResetSlots(Character &character, QStringList &catalogue)
{
    catalogue = shownCatalogue();
    setFullAllowance(character);
}

QStringList shownCatalogue()
{
    return loadCatalogue(QStringLiteral("prof.txt"));
}

void take(Character &character, const std::optional<QString> &selectedLine)
{
    const std::int32_t slots = readInteger(character.nonweaponSlots);
    if (slots <= 0 || !selectedLine)
        return;
    if (character.nonweaponChosen.contains(*selectedLine, Qt::CaseInsensitive))
        return;
    const std::optional<std::int32_t> cost = proficiencyCost(*selectedLine, character.charClass);
    if (!cost || *cost > slots)
        return;
    character.nonweaponSlots = QString::number(int32::sub(slots, *cost));
    character.nonweaponChosen.append(*selectedLine);
}

void clear(Character &character)
{
    character.nonweaponChosen.clear();
    setFullAllowance(character);
}

} // namespace wyrmholt::NonweaponSelection
