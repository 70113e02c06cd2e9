#include "rules/ClassTables.h"

#include "support/RuleTestSupport.h"
#include "support/ScriptedRandomSource.h"

#include <QtTest>

using namespace wyrmholt;

Q_DECLARE_METATYPE(std::optional<wyrmholt::SaveRow>)

namespace {
constexpr std::int32_t minLevel = -2147483647 - 1;
constexpr std::int32_t maxLevel = 2147483647;
} // namespace

class ClassTablesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void thac0_data()
    {
        QTest::addColumn<CharClass>("charClass");
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("thac0");
        for (CharClass k : {CharClass::Fighter, CharClass::Thief, CharClass::Mage, CharClass::Priest})
            QTest::addRow("level 1 class %d", int(k)) << k << 1 << 20;
        QTest::newRow("fighter 0") << CharClass::Fighter << 0 << 21;
        QTest::newRow("fighter 10") << CharClass::Fighter << 10 << 11;
        QTest::newRow("fighter -3") << CharClass::Fighter << -3 << 24;
        QTest::newRow("thief 2") << CharClass::Thief << 2 << 20;
        QTest::newRow("thief 3") << CharClass::Thief << 3 << 19;
        QTest::newRow("thief -2 truncates") << CharClass::Thief << -2 << 21;
        QTest::newRow("priest 3") << CharClass::Priest << 3 << 20;
        QTest::newRow("priest 4") << CharClass::Priest << 4 << 18;
        QTest::newRow("priest 0 truncates") << CharClass::Priest << 0 << 20;
        QTest::newRow("priest -2") << CharClass::Priest << -2 << 22;
        QTest::newRow("mage 4") << CharClass::Mage << 4 << 19;
        QTest::newRow("mage -5") << CharClass::Mage << -5 << 22;
        QTest::newRow("fighter wraps at smallest") << CharClass::Fighter << minLevel << int(-2147483647 + 20);
        QTest::newRow("thief wraps at largest") << CharClass::Thief << maxLevel << int(21 + 1073741824);
        QTest::newRow("mage wraps at smallest") << CharClass::Mage << minLevel << int(20 - 715827882);
        QTest::newRow("priest wraps at smallest") << CharClass::Priest << minLevel << int(20 - 2 * 715827882);
    }
    void thac0()
    {
        QFETCH(CharClass, charClass);
        QFETCH(int, level);
        QFETCH(int, thac0);
        QCOMPARE(ClassTables::thac0(charClass, level), thac0);
    }

    void saveRow_data()
    {
        QTest::addColumn<CharClass>("charClass");
        QTest::addColumn<int>("level");
        QTest::addColumn<std::optional<SaveRow>>("row");
        const auto none = std::optional<SaveRow>{};
        const auto row = [](int a, int b, int c, int d, int e) {
            return std::optional<SaveRow>(SaveRow{a, b, c, d, e});
        };
        QTest::newRow("fighter -1") << CharClass::Fighter << -1 << none;
        QTest::newRow("fighter 0") << CharClass::Fighter << 0 << row(16, 18, 17, 20, 19);
        QTest::newRow("fighter 1") << CharClass::Fighter << 1 << row(14, 16, 15, 17, 17);
        QTest::newRow("fighter 2") << CharClass::Fighter << 2 << row(14, 16, 15, 17, 17);
        QTest::newRow("fighter 3") << CharClass::Fighter << 3 << row(13, 15, 14, 16, 16);
        QTest::newRow("fighter 14") << CharClass::Fighter << 14 << row(5, 7, 6, 5, 8);
        QTest::newRow("fighter 16") << CharClass::Fighter << 16 << row(4, 6, 5, 4, 7);
        QTest::newRow("fighter 17") << CharClass::Fighter << 17 << row(3, 5, 4, 4, 6);
        QTest::newRow("fighter largest") << CharClass::Fighter << maxLevel << row(3, 5, 4, 4, 6);
        QTest::newRow("priest 0") << CharClass::Priest << 0 << none;
        QTest::newRow("priest 1") << CharClass::Priest << 1 << row(10, 14, 13, 16, 15);
        QTest::newRow("priest 3") << CharClass::Priest << 3 << row(10, 14, 13, 16, 15);
        QTest::newRow("priest 4") << CharClass::Priest << 4 << row(9, 13, 12, 15, 14);
        QTest::newRow("priest 18") << CharClass::Priest << 18 << row(4, 8, 7, 10, 9);
        QTest::newRow("priest 19") << CharClass::Priest << 19 << row(2, 6, 5, 8, 7);
        QTest::newRow("thief 0") << CharClass::Thief << 0 << none;
        QTest::newRow("thief 4") << CharClass::Thief << 4 << row(13, 14, 12, 16, 15);
        QTest::newRow("thief 5") << CharClass::Thief << 5 << row(12, 12, 11, 15, 13);
        QTest::newRow("thief 20") << CharClass::Thief << 20 << row(9, 6, 8, 12, 7);
        QTest::newRow("thief 21") << CharClass::Thief << 21 << row(8, 4, 7, 11, 5);
        QTest::newRow("mage 0") << CharClass::Mage << 0 << none;
        QTest::newRow("mage smallest") << CharClass::Mage << minLevel << none;
        QTest::newRow("mage 5") << CharClass::Mage << 5 << row(14, 11, 13, 15, 12);
        QTest::newRow("mage 6") << CharClass::Mage << 6 << row(13, 9, 11, 13, 10);
        QTest::newRow("mage 20") << CharClass::Mage << 20 << row(10, 5, 7, 9, 6);
        QTest::newRow("mage 21") << CharClass::Mage << 21 << row(8, 3, 5, 7, 4);
    }
    void saveRow()
    {
        QFETCH(CharClass, charClass);
        QFETCH(int, level);
        QFETCH(std::optional<SaveRow>, row);
        QCOMPARE(ClassTables::saveRow(charClass, level), row);
    }

    void slots_data()
    {
        QTest::addColumn<CharClass>("charClass");
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("nonweapon");
        QTest::addColumn<int>("weapon");
        QTest::newRow("fighter 1") << CharClass::Fighter << 1 << 3 << 4;
        QTest::newRow("thief 1") << CharClass::Thief << 1 << 3 << 2;
        QTest::newRow("mage 1") << CharClass::Mage << 1 << 4 << 1;
        QTest::newRow("priest 1") << CharClass::Priest << 1 << 4 << 2;
        QTest::newRow("fighter 6") << CharClass::Fighter << 6 << 5 << 6;
        QTest::newRow("thief 8") << CharClass::Thief << 8 << 5 << 4;
        QTest::newRow("mage 12") << CharClass::Mage << 12 << 8 << 3;
        QTest::newRow("priest 12") << CharClass::Priest << 12 << 8 << 5;
        // Each side of every divisor's first two steps: nonweapon slots step
        // every 3 levels (every 4 for a thief), weapon slots every 3 for a
        // fighter, every 4 for a thief and a priest, every 6 for a mage.
        QTest::newRow("fighter 2") << CharClass::Fighter << 2 << 3 << 4;
        QTest::newRow("fighter 3") << CharClass::Fighter << 3 << 4 << 5;
        QTest::newRow("fighter 5") << CharClass::Fighter << 5 << 4 << 5;
        QTest::newRow("thief 3") << CharClass::Thief << 3 << 3 << 2;
        QTest::newRow("thief 4") << CharClass::Thief << 4 << 4 << 3;
        QTest::newRow("thief 7") << CharClass::Thief << 7 << 4 << 3;
        QTest::newRow("mage 2") << CharClass::Mage << 2 << 4 << 1;
        QTest::newRow("mage 3") << CharClass::Mage << 3 << 5 << 1;
        QTest::newRow("mage 5") << CharClass::Mage << 5 << 5 << 1;
        QTest::newRow("mage 6") << CharClass::Mage << 6 << 6 << 2;
        QTest::newRow("mage 11") << CharClass::Mage << 11 << 7 << 2;
        QTest::newRow("priest 2") << CharClass::Priest << 2 << 4 << 2;
        QTest::newRow("priest 3") << CharClass::Priest << 3 << 5 << 2;
        QTest::newRow("priest 4") << CharClass::Priest << 4 << 5 << 3;
        QTest::newRow("priest 5") << CharClass::Priest << 5 << 5 << 3;
        QTest::newRow("priest 6") << CharClass::Priest << 6 << 6 << 3;
        QTest::newRow("priest 7") << CharClass::Priest << 7 << 6 << 3;
        QTest::newRow("priest 8") << CharClass::Priest << 8 << 6 << 4;
        // Division truncates toward zero.
        QTest::newRow("fighter -3") << CharClass::Fighter << -3 << 2 << 3;
        QTest::newRow("thief -3") << CharClass::Thief << -3 << 3 << 2;
        QTest::newRow("mage -3") << CharClass::Mage << -3 << 3 << 1;
        QTest::newRow("priest -3") << CharClass::Priest << -3 << 3 << 2;
        QTest::newRow("mage -5") << CharClass::Mage << -5 << 3 << 1;
        QTest::newRow("mage -6") << CharClass::Mage << -6 << 2 << 0;
        QTest::newRow("thief -4") << CharClass::Thief << -4 << 2 << 1;
    }
    void slots()
    {
        QFETCH(CharClass, charClass);
        QFETCH(int, level);
        QFETCH(int, nonweapon);
        QFETCH(int, weapon);
        QCOMPARE(ClassTables::nonweaponSlots(charClass, level), nonweapon);
        QCOMPARE(ClassTables::weaponSlots(charClass, level), weapon);
    }

    void purse_data()
    {
        QTest::addColumn<CharClass>("charClass");
        QTest::addColumn<std::vector<std::int32_t>>("draws");
        QTest::addColumn<std::vector<std::int32_t>>("bounds");
        QTest::addColumn<int>("purse");
        QTest::newRow("fighter lowest") << CharClass::Fighter << std::vector<std::int32_t>{0, 0, 0, 0, 0}
                                        << std::vector<std::int32_t>{4, 4, 4, 4, 4} << 0;
        QTest::newRow("fighter highest") << CharClass::Fighter << std::vector<std::int32_t>{3, 3, 3, 3, 3}
                                         << std::vector<std::int32_t>{4, 4, 4, 4, 4} << 150;
        QTest::newRow("thief") << CharClass::Thief << std::vector<std::int32_t>{5, 2} << std::vector<std::int32_t>{6, 6}
                               << 70;
        QTest::newRow("mage lowest") << CharClass::Mage << std::vector<std::int32_t>{0} << std::vector<std::int32_t>{4}
                                     << 10;
        QTest::newRow("mage highest") << CharClass::Mage << std::vector<std::int32_t>{3} << std::vector<std::int32_t>{4}
                                      << 40;
        QTest::newRow("priest") << CharClass::Priest << std::vector<std::int32_t>{5, 5, 5}
                                << std::vector<std::int32_t>{6, 6, 6} << 150;
    }
    void purse()
    {
        QFETCH(CharClass, charClass);
        QFETCH(std::vector<std::int32_t>, draws);
        QFETCH(std::vector<std::int32_t>, bounds);
        QFETCH(int, purse);
        ScriptedRandomSource source(draws);
        QCOMPARE(ClassTables::startingPurse(charClass, source), purse);
        QCOMPARE(source.bounds, bounds);
    }
};

QTEST_GUILESS_MAIN(ClassTablesTest)
#include "ClassTablesTest.moc"
