#include "catalogue/EquipmentPurchase.h"

#include "catalogue/CatalogueFile.h"
#include "catalogue/CatalogueLine.h"
#include "rules/ClassTables.h"
#include "rules/NumberText.h"

namespace wyrmholt::EquipmentPurchase {

void loadCatalogueAndRollPurse(Character &character, QStringList &catalogue)
{
    catalogue = shownCatalogue();
    rollPurse(character);
}

QStringList shownCatalogue()
{
    return loadCatalogue(QStringLiteral("equip.txt"));
}

void rollPurse(Character &character)
{
    character.money = QString::number(ClassTables::startingPurse(character.charClass, *character.random));
}

void buy(Character &character, const std::optional<QString> &selectedLine)
{
    const Decimal money = readDecimal(character.money);
    if (money <= Decimal() || !selectedLine || selectedLine->isEmpty())
        return;
    if (character.equipmentChosen.contains(*selectedLine, Qt::CaseInsensitive))
        return;
    const Decimal itemPrice = price(*selectedLine);
    if (itemPrice < Decimal() || money < itemPrice)
        return;
    character.money = writeDecimal(money - itemPrice);
    character.equipmentChosen.append(*selectedLine);
}

void clear(Character &character)
{
    character.equipmentChosen.clear();
}

} // namespace wyrmholt::EquipmentPurchase
