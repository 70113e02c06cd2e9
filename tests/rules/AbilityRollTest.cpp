#include "rules/AbilityRoll.h"

#include "support/RuleTestSupport.h"
#include "support/ScriptedRandomSource.h"

#include <QtTest>

using namespace wyrmholt;

namespace {

struct Shown {
    QString str, intl, dex, wis, con, cha;
};

Shown rollWith(Race race, std::vector<std::int32_t> draws, std::vector<std::int32_t> *bounds = nullptr)
{
    Character c;
    c.race = race;
    auto source = std::make_shared<ScriptedRandomSource>(std::move(draws));
    c.random = source;
    rollAbilities(c);
    if (bounds)
        *bounds = source->bounds;
    [&] { QCOMPARE(source->remaining(), std::size_t{0}); }();
    return {c.strength, c.intelligence, c.dexterity, c.wisdom, c.constitution, c.charisma};
}

} // namespace

class AbilityRollTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void drawsInTheFixedOrder()
    {
        // Draws are strength, intelligence, dexterity, wisdom, constitution, charisma.
        const Shown shown = rollWith(Race::Human, {0, 1, 2, 3, 4, 5});
        QCOMPARE(shown.str, u"7");
        QCOMPARE(shown.intl, u"8");
        QCOMPARE(shown.dex, u"9");
        QCOMPARE(shown.wis, u"10");
        QCOMPARE(shown.con, u"11");
        QCOMPARE(shown.cha, u"12");
    }

    void percentileOnlyForEighteenStrength()
    {
        std::vector<std::int32_t> bounds;
        rollWith(Race::Human, {10, 11, 11, 11, 11, 11}, &bounds);
        QCOMPARE(bounds, (std::vector<std::int32_t>{12, 12, 12, 12, 12, 12}));

        const Shown shown = rollWith(Race::Human, {11, 0, 0, 0, 0, 0, 41}, &bounds);
        QCOMPARE(bounds, (std::vector<std::int32_t>{12, 12, 12, 12, 12, 12, 99}));
        QCOMPARE(shown.str, u"18/42");
    }

    void percentileRange_data()
    {
        QTest::addColumn<int>("draw");
        QTest::addColumn<QString>("strength");
        QTest::newRow("lowest") << 0 << "18/1";
        QTest::newRow("no leading zero") << 4 << "18/5";
        QTest::newRow("highest") << 98 << "18/99";
    }
    void percentileRange()
    {
        QFETCH(int, draw);
        QFETCH(QString, strength);
        QCOMPARE(rollWith(Race::HalfElf, {11, 0, 0, 0, 0, 0, draw}).str, strength);
    }

    void racialAdjustment_data()
    {
        QTest::addColumn<Race>("race");
        QTest::addColumn<QStringList>("draws");
        QTest::addColumn<QStringList>("shown"); // str, int, dex, wis, con, cha

        const QStringList plain{"3", "4", "7", "8", "0", "11"};
        QTest::newRow("human") << Race::Human << plain << QStringList{"10", "11", "14", "15", "7", "18"};
        QTest::newRow("half-elf") << Race::HalfElf << plain << QStringList{"10", "11", "14", "15", "7", "18"};
        QTest::newRow("elf") << Race::Elf << plain << QStringList{"10", "11", "15 (14)", "15", "6 (7)", "18"};
        QTest::newRow("gnome") << Race::Gnome << plain << QStringList{"10", "12 (11)", "14", "14 (15)", "7", "18"};
        QTest::newRow("halfling") << Race::Halfling << plain << QStringList{"9 (10)", "11", "15 (14)", "15", "7", "18"};
        QTest::newRow("elf beyond 18") << Race::Elf << QStringList{"0", "0", "11", "0", "0", "0"}
                                       << QStringList{"7", "7", "19 (18)", "7", "6 (7)", "7"};
        QTest::newRow("gnome below 7") << Race::Gnome << QStringList{"0", "0", "0", "0", "0", "0"}
                                       << QStringList{"7", "8 (7)", "7", "6 (7)", "7", "7"};
        QTest::newRow("elf keeps exceptional strength") << Race::Elf << QStringList{"11", "0", "0", "0", "0", "0", "98"}
                                                        << QStringList{"18/99", "7", "8 (7)", "7", "6 (7)", "7"};
        // The percentile is still drawn, but the lowering works from the rolled 18.
        QTest::newRow("halfling with eighteen strength")
            << Race::Halfling << QStringList{"11", "0", "0", "0", "0", "0", "50"}
            << QStringList{"17 (18)", "7", "8 (7)", "7", "7", "7"};
    }
    void racialAdjustment()
    {
        QFETCH(Race, race);
        QFETCH(QStringList, draws);
        QFETCH(QStringList, shown);
        std::vector<std::int32_t> values;
        for (const QString &d : draws)
            values.push_back(d.toInt());
        const Shown s = rollWith(race, values);
        QCOMPARE((QStringList{s.str, s.intl, s.dex, s.wis, s.con, s.cha}), shown);
    }

    void rollReplacesEverythingAndLeavesTheRest()
    {
        Character c;
        c.race = Race::Elf;
        c.hitPoints = QStringLiteral("7");
        c.random =
            std::make_shared<ScriptedRandomSource>(std::vector<std::int32_t>{11, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1});
        rollAbilities(c);
        QCOMPARE(c.strength, u"18/1");
        c.race = Race::Human;
        rollAbilities(c);
        QCOMPARE((QStringList{c.strength, c.dexterity, c.constitution}), (QStringList{"8", "8", "8"}));
        QCOMPARE(c.hitPoints, u"7");
    }

    void realGeneratorStaysInRange()
    {
        Character c;
        for (int i = 0; i < 500; ++i) {
            rollAbilities(c);
            for (const QString &text : {c.intelligence, c.dexterity, c.wisdom, c.constitution, c.charisma}) {
                const int v = text.toInt();
                QVERIFY2(v >= 7 && v <= 18, qPrintable(text));
            }
            QVERIFY(c.strength != u"18");
        }
    }
};

QTEST_GUILESS_MAIN(AbilityRollTest)
#include "AbilityRollTest.moc"
