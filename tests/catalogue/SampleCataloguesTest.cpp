#include "catalogue/CatalogueLine.h"
#include "catalogue/EquipmentPurchase.h"
#include "catalogue/NonweaponSelection.h"
#include "catalogue/WeaponSelection.h"

#include "support/CurrentFolder.h"
#include "support/RuleTestSupport.h"
#include "support/ScriptedRandomSource.h"

#include <QSet>
#include <QtTest>

using namespace wyrmholt;

namespace {

constexpr CharClass allClasses[] = {CharClass::Fighter, CharClass::Thief, CharClass::Mage, CharClass::Priest};

// A fresh level-1 character of the class with its slots filled.
Character beginner(CharClass charClass)
{
    Character character;
    character.charClass = charClass;
    NonweaponSelection::clear(character);
    WeaponSelection::clear(character);
    return character;
}

} // namespace

// The shipped catalogues are read from their own folder, as a user starting
// the program there would have them read.
class SampleCataloguesTest : public QObject {
    Q_OBJECT
    CurrentFolder m_samples{QStringLiteral(WYRMHOLT_DATA_DIR)};

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_samples.entered()); }

    void everyProficiencyCanBeTaken()
    {
        Character loader;
        QStringList catalogue;
        NonweaponSelection::loadCatalogueAndResetSlots(loader, catalogue);
        QVERIFY(catalogue.size() >= 35);

        QSet<QString> groups;
        QSet<int> costs;
        for (const QString &line : catalogue) {
            bool takenBySomeone = false;
            for (CharClass charClass : allClasses) {
                Character character = beginner(charClass);
                NonweaponSelection::take(character, line);
                takenBySomeone = takenBySomeone || character.nonweaponChosen == QStringList{line};
            }
            QVERIFY2(takenBySomeone, qPrintable(line));
            const QString code = proficiencyCode(line);
            groups.insert(code.sliced(1));
            costs.insert(code[0].digitValue());
        }
        QCOMPARE(groups, (QSet<QString>{"f", "t", "m", "p", "a"}));
        QCOMPARE(costs, (QSet<int>{1, 2, 3}));
    }

    void everyWeaponCanBeTaken()
    {
        Character loader;
        QStringList catalogue;
        WeaponSelection::loadCatalogueAndResetSlots(loader, catalogue);
        QVERIFY(catalogue.size() >= 30);
        for (const QString &line : catalogue) {
            Character character = beginner(CharClass::Mage);
            WeaponSelection::take(character, line);
            QVERIFY2(!line.isEmpty() && character.weaponChosen == QStringList{line}, qPrintable(line));
        }
    }

    void everyItemCanBeBought()
    {
        Character loader;
        loader.random = std::make_shared<ScriptedRandomSource>(std::vector<std::int32_t>{3, 3, 3, 3, 3});
        QStringList catalogue;
        EquipmentPurchase::loadCatalogueAndRollPurse(loader, catalogue);
        QCOMPARE(loader.money, "150");
        QVERIFY(catalogue.size() >= 50);

        bool fractionalPrice = false;
        for (const QString &line : catalogue) {
            Character character;
            character.money = loader.money;
            EquipmentPurchase::buy(character, line);
            QVERIFY2(character.equipmentChosen == QStringList{line}, qPrintable(line));
            const Decimal linePrice = price(line);
            fractionalPrice =
                fractionalPrice || linePrice.leadingExponent() + 1 < qsizetype(linePrice.significantDigits().size());
        }
        QVERIFY(fractionalPrice);
    }
};

QTEST_GUILESS_MAIN(SampleCataloguesTest)
#include "SampleCataloguesTest.moc"
