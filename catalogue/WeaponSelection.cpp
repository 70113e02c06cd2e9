#include "catalogue/WeaponSelection.h"

#include "catalogue/CatalogueFile.h"
#include "rules/ClassTables.h"
#include "rules/Int32.h"
#include "rules/NumberText.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>

namespace wyrmholt::WeaponSelection {

namespace {

void setFullAllowance(Character &character)
{
    character.weaponSlots = QString::number(ClassTables::weaponSlots(character.charClass, character.levelNumber()));
}

} // namespace

QStringList sortedCatalogue(QStringList lines)
{
    const QLocale locale;
    // The C locale's collation folds one unit at a time and compares the
    // folded values, as QString::compare ignoring case does.
    if (locale.language() == QLocale::C) {
        std::stable_sort(lines.begin(), lines.end(),
                         [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
        return lines;
    }
    QCollator collator{locale};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(lines.begin(), lines.end(),
                     [&collator](const QString &a, const QString &b) { return collator.compare(a, b) < 0; });
    return lines;
}

void loadCatalogueAndResetSlots(Character &character, QStringList &catalogue)
{
    catalogue = shownCatalogue();
    setFullAllowance(character);
}

QStringList shownCatalogue()
{
    return sortedCatalogue(loadCatalogue(QStringLiteral("weapon.txt")));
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
