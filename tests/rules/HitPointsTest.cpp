#include "rules/HitPoints.h"

#include "support/RuleTestSupport.h"
#include "support/ScriptedRandomSource.h"

#include <QtTest>

using namespace wyrmholt;

namespace {

Character fighterWith(const QString &constitution, const QString &level, std::vector<std::int32_t> draws)
{
    Character c;
    c.constitution = constitution;
    c.level = level;
    c.random = std::make_shared<ScriptedRandomSource>(std::move(draws));
    return c;
}

ScriptedRandomSource &scripted(Character &c)
{
    return static_cast<ScriptedRandomSource &>(*c.random);
}

} // namespace

class HitPointsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void hitDie_data()
    {
        QTest::addColumn<CharClass>("charClass");
        QTest::addColumn<QString>("constitution");
        QTest::addColumn<int>("die");
        const struct {
            const char *name;
            CharClass charClass;
            int dice[7]; // for 14, 15, 16, 17, 18, 19, 20
        } table[] = {
            {"fighter", CharClass::Fighter, {10, 11, 12, 13, 14, 15, 10}},
            {"thief", CharClass::Thief, {6, 7, 6, 8, 8, 8, 8}},
            {"mage", CharClass::Mage, {4, 5, 4, 6, 6, 6, 6}},
            {"priest", CharClass::Priest, {8, 9, 8, 10, 10, 10, 10}},
        };
        for (const auto &row : table)
            for (int con = 14; con <= 20; ++con)
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(row.name)).arg(con)))
                    << row.charClass << QString::number(con) << row.dice[con - 14];

        QTest::newRow("fighter 7") << CharClass::Fighter << "7" << 10;
        QTest::newRow("thief 7") << CharClass::Thief << "7" << 6;
        // A race-adjusted constitution counts as its adjusted number.
        QTest::newRow("elf fighter 16 (17)") << CharClass::Fighter << "16 (17)" << 12;
        QTest::newRow("elf thief 16 (17)") << CharClass::Thief << "16 (17)" << 6;
        QTest::newRow("elf mage 17 (18)") << CharClass::Mage << "17 (18)" << 6;
        QTest::newRow("elf priest 14 (15)") << CharClass::Priest << "14 (15)" << 8;
        QTest::newRow("elf fighter 6 (7)") << CharClass::Fighter << "6 (7)" << 10;
    }
    void hitDie()
    {
        QFETCH(CharClass, charClass);
        QFETCH(QString, constitution);
        QFETCH(int, die);
        QCOMPARE(wyrmholt::hitDie(charClass, constitution), die);
    }

    void rollsOneDieScaledByLevel_data()
    {
        QTest::addColumn<QString>("level");
        QTest::addColumn<int>("draw");
        QTest::addColumn<QString>("hitPoints");
        QTest::newRow("level 1 lowest") << "1" << 0 << "1";
        QTest::newRow("level 1 highest") << "1" << 9 << "10";
        QTest::newRow("level 3") << "3" << 4 << "13";
        QTest::newRow("level 0") << "0" << 9 << "1";
        QTest::newRow("negative level") << "-2" << 3 << "-5";
        QTest::newRow("level read with spaces and sign") << "  +2" << 5 << "11";
        QTest::newRow("wraps in 32 bits") << "2147483647" << 2 << "-1";
        QTest::newRow("wraps below") << "-2147483648" << 1 << "-2147483647";
        QTest::newRow("hex level") << "$A" << 1 << "11";
    }
    void rollsOneDieScaledByLevel()
    {
        QFETCH(QString, level);
        QFETCH(int, draw);
        QFETCH(QString, hitPoints);
        Character c = fighterWith(QStringLiteral("10"), level, {draw});
        QCOMPARE(rollHitPoints(c), HitPointOutcome::Rolled);
        QCOMPARE(c.hitPoints, hitPoints);
        QCOMPARE(scripted(c).bounds, std::vector<std::int32_t>{10});
        QCOMPARE(scripted(c).reseeds, 1);

        // The same steps without the reseed, as a whole random character takes them.
        Character drawn = fighterWith(QStringLiteral("10"), level, {draw});
        QCOMPARE(drawHitPoints(drawn), HitPointOutcome::Rolled);
        QCOMPARE(drawn.hitPoints, hitPoints);
        QCOMPARE(scripted(drawn).bounds, std::vector<std::int32_t>{10});
        QCOMPARE(scripted(drawn).reseeds + scripted(drawn).uniqueReseeds, 0);
    }

    void levelThreeFighterGetsEveryThirdValue()
    {
        Character c = fighterWith(QStringLiteral("10"), QStringLiteral("3"), {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
        QStringList shown;
        for (int i = 0; i < 10; ++i) {
            rollHitPoints(c);
            shown << c.hitPoints;
        }
        QCOMPARE(shown, (QStringList{"1", "4", "7", "10", "13", "16", "19", "22", "25", "28"}));
        QCOMPARE(scripted(c).bounds, std::vector<std::int32_t>(10, 10));
    }

    void nothingRolledYetOnlyReseeds()
    {
        Character c = fighterWith(QString(), QStringLiteral("1"), {});
        c.hitPoints = QStringLiteral("4");
        QCOMPARE(rollHitPoints(c), HitPointOutcome::NothingRolledYet);
        QCOMPARE(c.hitPoints, u"4");
        QCOMPARE(scripted(c).reseeds, 1);
        QVERIFY(scripted(c).bounds.empty());
        QCOMPARE(rollStatisticsFirst, u"Roll Statistics First!");
    }

    void badLevelFailsAfterTheReseed()
    {
        Character c = fighterWith(QStringLiteral("12"), QStringLiteral("x"), {});
        c.hitPoints = QStringLiteral("4");
        QCOMPARE(failureOf([&] { rollHitPoints(c); }), integerFailure("x"));
        QCOMPARE(c.hitPoints, u"4");
        QCOMPARE(scripted(c).reseeds, 1);
        QVERIFY(scripted(c).bounds.empty());
    }

    void classIsReadAtThePress()
    {
        Character c = fighterWith(QStringLiteral("18"), QStringLiteral("1"), {0, 0});
        rollHitPoints(c);
        c.charClass = CharClass::Mage;
        rollHitPoints(c);
        QCOMPARE(scripted(c).bounds, (std::vector<std::int32_t>{14, 6}));
    }
};

QTEST_GUILESS_MAIN(HitPointsTest)
#include "HitPointsTest.moc"
