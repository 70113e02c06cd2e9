#include "catalogue/CatalogueLine.h"

#include "support/DefaultLocale.h"
#include "support/RuleTestSupport.h"

#include <QtTest>

using namespace wyrmholt;

Q_DECLARE_METATYPE(std::optional<std::int32_t>)
Q_DECLARE_METATYPE(std::optional<wyrmholt::Decimal>)

class CatalogueLineTest : public QObject {
    Q_OBJECT
    DefaultLocale m_locale{QLocale::c()};

private Q_SLOTS:
    void proficiency_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<CharClass>("charClass");
        QTest::addColumn<QString>("code");
        QTest::addColumn<std::optional<std::int32_t>>("cost");
        const auto cost = [](std::int32_t slots) { return std::optional<std::int32_t>(slots); };
        const auto none = std::optional<std::int32_t>();
        QTest::newRow("own group") << "Hunting (1f)" << CharClass::Fighter << "1f" << cost(1);
        QTest::newRow("other group") << "Forgery (1t)" << CharClass::Fighter << "1t" << cost(2);
        QTest::newRow("all classes") << "Riding (1a)" << CharClass::Mage << "1a" << cost(1);
        QTest::newRow("thief") << "Lock lore (3t)" << CharClass::Thief << "3t" << cost(3);
        QTest::newRow("mage") << "Alchemy (3m)" << CharClass::Mage << "3m" << cost(3);
        QTest::newRow("priest") << "Healing (2p)" << CharClass::Priest << "2p" << cost(2);
        QTest::newRow("priest letter for a thief") << "Healing (2p)" << CharClass::Thief << "2p" << cost(3);
        QTest::newRow("capital F is another group") << "Hunting (1F)" << CharClass::Fighter << "1F" << cost(2);
        QTest::newRow("capital A is another group") << "Riding (1A)" << CharClass::Fighter << "1A" << cost(2);
        QTest::newRow("zero cost") << "Idling (0a)" << CharClass::Fighter << "0a" << cost(0);
        QTest::newRow("nine") << "Everything (9p)" << CharClass::Priest << "9p" << cost(9);
        QTest::newRow("first parenthesis counts") << "Lore (1m) (2f)" << CharClass::Fighter << "1m" << cost(2);
        QTest::newRow("no parenthesis: first two characters") << "1fHunting" << CharClass::Fighter << "1f" << cost(1);
        QTest::newRow("one-character code is another group") << "Hunting (1" << CharClass::Fighter << "1" << cost(2);
        QTest::newRow("one-character line") << "2" << CharClass::Fighter << "2" << cost(3);
        QTest::newRow("parenthesis ends the line") << "Hunting (" << CharClass::Fighter << "" << none;
        QTest::newRow("empty line") << "" << CharClass::Fighter << "" << none;
        QTest::newRow("space for the digit") << "Hunting ( 1f)" << CharClass::Fighter << " 1" << none;
        QTest::newRow("character just below 0") << "Hunting (/f)" << CharClass::Fighter << "/f" << none;
        QTest::newRow("letter for the digit") << "Hunting (xf)" << CharClass::Fighter << "xf" << none;
        QTest::newRow("wide digit") << "Hunting (\uff11f)" << CharClass::Fighter << "\uff11f" << none;
    }
    void proficiency()
    {
        QFETCH(QString, line);
        QFETCH(CharClass, charClass);
        QFETCH(QString, code);
        QFETCH(std::optional<std::int32_t>, cost);
        QCOMPARE(proficiencyCode(line), code);
        QCOMPARE(proficiencyCost(line, charClass), cost);
    }

    void price_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<Decimal>>("value");
        const auto gp = [](const char *digits, std::int64_t exponent = 0) {
            return std::optional<Decimal>(Decimal(digits[0] == '-', digits + (digits[0] == '-'), exponent));
        };
        const auto unreadable = std::optional<Decimal>();
        QTest::newRow("whole") << "Rope, hemp, 50 ft (1)"
                               << "1" << gp("1");
        QTest::newRow("fraction") << "Torch (0.01)"
                                  << "0.01" << gp("1", -2);
        QTest::newRow("exponent") << "Spyglass (1E2)"
                                  << "1E2" << gp("1", 2);
        QTest::newRow("spaces around") << "Tent ( 5 )"
                                       << " 5 " << gp("5");
        QTest::newRow("negative") << "Curse (-3)"
                                  << "-3" << gp("-3");
        QTest::newRow("first pair only") << "Box (2) (3)"
                                         << "2" << gp("2");
        QTest::newRow("closing without opening reads from the start") << "12) Shovel"
                                                                      << "12" << gp("12");
        QTest::newRow("closing before opening") << "Odd) item (5)"
                                                << "" << unreadable;
        QTest::newRow("no closing") << "Lantern (7"
                                    << "" << unreadable;
        QTest::newRow("empty price") << "Nothing ()"
                                     << "" << unreadable;
        QTest::newRow("unit after the number") << "Rope (1 gp)"
                                               << "1 gp" << unreadable;
        QTest::newRow("name only") << "Shovel"
                                   << "" << unreadable;
    }
    void price()
    {
        QFETCH(QString, line);
        QFETCH(QString, text);
        QFETCH(std::optional<Decimal>, value);
        QCOMPARE(priceText(line), text);
        if (value)
            QCOMPARE(wyrmholt::price(line), *value);
        else
            QCOMPARE(failureOf([&] { wyrmholt::price(line); }), decimalFailure(text));
    }
};

QTEST_GUILESS_MAIN(CatalogueLineTest)
#include "CatalogueLineTest.moc"
