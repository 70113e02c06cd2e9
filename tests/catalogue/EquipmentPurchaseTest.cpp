#include "catalogue/EquipmentPurchase.h"

#include "support/CurrentFolder.h"
#include "support/DefaultLocale.h"
#include "support/RuleTestSupport.h"
#include "support/ScriptedRandomSource.h"

#include <QtTest>

using namespace wyrmholt;

namespace {

Character characterWith(const QString &money, const QStringList &bought = {})
{
    Character character;
    character.money = money;
    character.equipmentChosen = bought;
    return character;
}

} // namespace

class EquipmentPurchaseTest : public QObject {
    Q_OBJECT
    DefaultLocale m_locale{QLocale::c()};

private Q_SLOTS:
    void buy_data()
    {
        QTest::addColumn<QString>("money");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("moneyAfter");
        QTest::addColumn<bool>("bought");
        QTest::newRow("whole price") << "150"
                                     << "Backpack (2)"
                                     << "148" << true;
        QTest::newRow("fractional price") << "100"
                                          << "Torch (0.5)"
                                          << "99.5" << true;
        QTest::newRow("binary noise does not show") << "1"
                                                    << "Grappling hook (0.7)"
                                                    << "0.3" << true;
        QTest::newRow("fractional money") << "0.3"
                                          << "Chalk (0.1)"
                                          << "0.2" << true;
        QTest::newRow("exponent price") << "150"
                                        << "Spyglass (1E2)"
                                        << "50" << true;
        QTest::newRow("priced exactly the money left") << "10"
                                                       << "Shield (10)"
                                                       << "0" << true;
        QTest::newRow("free item") << "5"
                                   << "Stick (0)"
                                   << "5" << true;
        QTest::newRow("too expensive") << "5"
                                       << "Lantern (7)"
                                       << "5" << false;
        QTest::newRow("just too expensive") << "0.3"
                                            << "Chalk (0.30000001)"
                                            << "0.3" << false;
        QTest::newRow("negative price") << "5"
                                        << "Curse (-3)"
                                        << "5" << false;
        QTest::newRow("purse of 0") << "0"
                                    << "Stick (0)"
                                    << "0" << false;
        QTest::newRow("purse never rolled") << "0000"
                                            << "Stick (0)"
                                            << "0000" << false;
        QTest::newRow("negative purse") << "-1"
                                        << "Stick (0)"
                                        << "-1" << false;
        QTest::newRow("empty line") << "5"
                                    << ""
                                    << "5" << false;
        QTest::newRow("already bought") << "5"
                                        << "Torch (0.01)"
                                        << "5" << false;
        QTest::newRow("already bought, other letter case") << "5"
                                                           << "TORCH (0.01)"
                                                           << "5" << false;
    }
    void buy()
    {
        QFETCH(QString, money);
        QFETCH(QString, line);
        QFETCH(QString, moneyAfter);
        QFETCH(bool, bought);
        Character character = characterWith(money, {"Torch (0.01)"});
        EquipmentPurchase::buy(character, line);
        QCOMPARE(character.money, moneyAfter);
        const QStringList before{"Torch (0.01)"};
        QCOMPARE(character.equipmentChosen, bought ? before + QStringList{line} : before);
    }

    // Buying one line after another, each through the rule, from a purse as
    // shown: the money left is exact, rounded only when it is written.
    void moneyIsExact_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("money");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("moneyAfter");
        QTest::addColumn<qsizetype>("bought");
        const QLocale c = QLocale::c();
        const QLocale german(QLocale::German, QLocale::Germany);
        QTest::newRow("10 - 9.9") << c << "10" << QStringList{"Rope (9.9)"} << "0.1" << qsizetype(1);
        QTest::newRow("12.665 - 12") << c << "12.665" << QStringList{"Sack (12)"} << "0.665" << qsizetype(1);
        QTest::newRow("spent to exactly 0, then (0) refused")
            << c << "20.015" << QStringList{"Shield (20)", "Chalk (0.01)", "Twine (0.005)", "Stick (0)"} << "0"
            << qsizetype(3);
        QTest::newRow("huge exponents") << c << "1E300" << QStringList{"Crown (1E299)"} << "9E299" << qsizetype(1);
        QTest::newRow("tiny exponents") << c << "1E-300" << QStringList{"Mote (1E-301)"} << "9E-301" << qsizetype(1);
        QTest::newRow("a tiny price off a whole purse")
            << c << "150" << QStringList{"Feather (1E-300)"} << "150" << qsizetype(1);
        QTest::newRow("over the purse by less than a double tells")
            << c << "0.3" << QStringList{"Chalk (0.30000000000000001)"} << "0.3" << qsizetype(0);
        QTest::newRow("de_DE 10 - 9,9") << german << "10" << QStringList{"Rope (9,9)"} << "0,1" << qsizetype(1);
        QTest::newRow("de_DE both separators")
            << german << "10" << QStringList{"Torch (0,5)", "Candle (0.25)", "Chalk (9,25)", "Stick (0)"} << "0"
            << qsizetype(3);
    }
    void moneyIsExact()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, money);
        QFETCH(QStringList, lines);
        QFETCH(QString, moneyAfter);
        QFETCH(qsizetype, bought);
        DefaultLocale chosen(locale);
        Character character = characterWith(money);
        for (const QString &line : lines)
            EquipmentPurchase::buy(character, line);
        QCOMPARE(character.money, moneyAfter);
        QCOMPARE(character.equipmentChosen, lines.first(bought));
    }

    void buyWithoutSelection()
    {
        Character character = characterWith("10");
        EquipmentPurchase::buy(character, std::nullopt);
        QCOMPARE(character.money, "10");
        QVERIFY(character.equipmentChosen.isEmpty());
    }

    void unreadablePriceChangesNothing_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("failure");
        QTest::newRow("unit after the number") << "Rope (1 gp)" << decimalFailure("1 gp");
        QTest::newRow("no price") << "Rope" << decimalFailure("");
        QTest::newRow("closing before opening") << "Odd) item (5)" << decimalFailure("");
        QTest::newRow("overflow") << "Crown (1E999)" << decimalFailure("1E999");
    }
    void unreadablePriceChangesNothing()
    {
        QFETCH(QString, line);
        QFETCH(QString, failure);
        Character character = characterWith("10");
        QCOMPARE(failureOf([&] { EquipmentPurchase::buy(character, line); }), failure);
        QCOMPARE(character.money, "10");
        QVERIFY(character.equipmentChosen.isEmpty());
    }

    void spendingDownToNothing()
    {
        Character character = characterWith("2");
        EquipmentPurchase::buy(character, QString("Backpack (2)"));
        EquipmentPurchase::buy(character, QString("Stick (0)"));
        QCOMPARE(character.money, "0");
        QCOMPARE(character.equipmentChosen, QStringList{"Backpack (2)"});
    }

    void clearRefundsNothing()
    {
        Character character = characterWith("20");
        EquipmentPurchase::buy(character, QString("Backpack (2)"));
        EquipmentPurchase::clear(character);
        QVERIFY(character.equipmentChosen.isEmpty());
        QCOMPARE(character.money, "18");
        EquipmentPurchase::buy(character, QString("Backpack (2)"));
        QCOMPARE(character.money, "16");
    }

    void commaLocale()
    {
        DefaultLocale german(QLocale(QLocale::German, QLocale::Germany));
        Character character = characterWith("100");
        EquipmentPurchase::buy(character, QString("Torch (0,5)"));
        QCOMPARE(character.money, "99,5");
        EquipmentPurchase::buy(character, QString("Candle (0.01)"));
        QCOMPARE(character.money, "99,49");
    }

    void loadAndResetRollsPurse_data()
    {
        QTest::addColumn<CharClass>("charClass");
        QTest::addColumn<std::vector<std::int32_t>>("draws");
        QTest::addColumn<QString>("money");
        QTest::newRow("fighter, largest") << CharClass::Fighter << std::vector<std::int32_t>{3, 3, 3, 3, 3} << "150";
        QTest::newRow("fighter, nothing") << CharClass::Fighter << std::vector<std::int32_t>{0, 0, 0, 0, 0} << "0";
        QTest::newRow("mage") << CharClass::Mage << std::vector<std::int32_t>{0} << "10";
        QTest::newRow("thief") << CharClass::Thief << std::vector<std::int32_t>{2, 5} << "70";
    }
    void loadAndResetRollsPurse()
    {
        QFETCH(CharClass, charClass);
        QFETCH(std::vector<std::int32_t>, draws);
        QFETCH(QString, money);
        const CurrentTemporaryFolder folder{{"equip.txt", "Torch (0.01)\nBackpack (2)\nAxe (5)\n"}};
        QVERIFY(folder.isReady());
        Character character = characterWith("7", {"Rope (1)"});
        character.charClass = charClass;
        auto random = std::make_shared<ScriptedRandomSource>(draws);
        character.random = random;
        QStringList catalogue;
        EquipmentPurchase::loadCatalogueAndRollPurse(character, catalogue);
        QCOMPARE(catalogue, (QStringList{"Torch (0.01)", "Backpack (2)", "Axe (5)"}));
        QCOMPARE(character.money, money);
        QCOMPARE(random->remaining(), std::size_t(0));
        QCOMPARE(character.equipmentChosen, QStringList{"Rope (1)"});
    }

    void purseOfZeroRefusesEverything()
    {
        const CurrentTemporaryFolder folder{{"equip.txt", "Stick (0)\nTorch (0.01)\n"}};
        QVERIFY(folder.isReady());
        Character character;
        character.random = std::make_shared<ScriptedRandomSource>(std::vector<std::int32_t>{0, 0, 0, 0, 0});
        QStringList catalogue;
        EquipmentPurchase::loadCatalogueAndRollPurse(character, catalogue);
        for (const QString &line : catalogue)
            EquipmentPurchase::buy(character, line);
        QCOMPARE(character.money, "0");
        QVERIFY(character.equipmentChosen.isEmpty());
    }

    void loadAndResetWithoutFileRollsNothing()
    {
        const CurrentTemporaryFolder folder;
        QVERIFY(folder.isReady());
        Character character = characterWith("12.5");
        auto random = std::make_shared<ScriptedRandomSource>();
        character.random = random;
        QStringList catalogue{"Torch (0.01)"};
        QCOMPARE(failureOf([&] { EquipmentPurchase::loadCatalogueAndRollPurse(character, catalogue); }),
                 "Cannot open file equip.txt");
        QCOMPARE(catalogue, QStringList{"Torch (0.01)"});
        QCOMPARE(character.money, "12.5");
        QVERIFY(random->bounds.empty());
    }
};

QTEST_GUILESS_MAIN(EquipmentPurchaseTest)
#include "EquipmentPurchaseTest.moc"
