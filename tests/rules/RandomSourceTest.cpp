#include "rules/RandomSource.h"

#include <QtTest>
#include <set>
#include <vector>

using namespace wyrmholt;

namespace {

std::vector<std::int32_t> firstDraws(SeededRandomSource &source, int count, std::int32_t below)
{
    std::vector<std::int32_t> draws;
    for (int i = 0; i < count; ++i)
        draws.push_back(source.drawBelow(below));
    return draws;
}

} // namespace

class RandomSourceTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyFreshSourceStartsAlike()
    {
        SeededRandomSource first;
        SeededRandomSource second;
        QCOMPARE(firstDraws(first, 50, 12), firstDraws(second, 50, 12));
    }

    // The start state is part of the program: a run started today repeats the
    // draws of a run started with any earlier build.
    void startStateIsFixedAcrossBuilds()
    {
        SeededRandomSource source;
        const std::vector<std::int32_t> expected{8, 3, 5, 0, 7, 3, 7, 7, 1, 3, 5, 2};
        QCOMPARE(firstDraws(source, int(expected.size()), 12), expected);
    }

    void drawsStayBelowTheBoundAndReachEveryValue_data()
    {
        QTest::addColumn<int>("below");
        for (int n : {1, 2, 4, 6, 12, 99})
            QTest::newRow(qPrintable(QString::number(n))) << n;
    }
    void drawsStayBelowTheBoundAndReachEveryValue()
    {
        QFETCH(int, below);
        SeededRandomSource source;
        std::vector<int> counts(below, 0);
        const int draws = 2000 * below;
        for (int i = 0; i < draws; ++i) {
            const std::int32_t draw = source.drawBelow(below);
            QVERIFY(draw >= 0 && draw < below);
            ++counts[draw];
        }
        // Loose bounds: a biased or stuck generator falls far outside them.
        for (int count : counts)
            QVERIFY2(count > 1600 && count < 2400, qPrintable(QString::number(count)));
    }

    void largeBoundsAreNotSkewedTowardSmallValues()
    {
        // With 1.5 * 2^30 as bound, a plain modulo of a 32-bit draw would give the
        // lowest third 37.5 % of the draws instead of a third.
        SeededRandomSource source;
        const std::int32_t below = (1 << 30) + (1 << 29);
        int lowThird = 0;
        const int draws = 30000;
        for (int i = 0; i < draws; ++i)
            if (source.drawBelow(below) < below / 3)
                ++lowThird;
        QVERIFY2(lowThird > 9600 && lowThird < 10400, qPrintable(QString::number(lowThird)));
    }

    void reseedLeavesTheFixedStart()
    {
        SeededRandomSource reseeded;
        SeededRandomSource fresh;
        const int millisecondOfDay = QTime::currentTime().msecsSinceStartOfDay();
        reseeded.reseedFromClock();
        // Only a reseed at the very first millisecond of the day could match the fixed start.
        if (millisecondOfDay > 1000)
            QVERIFY(firstDraws(reseeded, 20, 1000) != firstDraws(fresh, 20, 1000));
    }

    // Every run of the program starts its generator from the fixed state, so
    // that only the unique reseed tells two runs apart.
    void freshSourcesReseededDiffer()
    {
        SeededRandomSource first;
        SeededRandomSource second;
        first.reseedUniquely();
        second.reseedUniquely();
        QVERIFY(firstDraws(first, 20, 1000) != firstDraws(second, 20, 1000));
    }

    // A seed the user gives makes the same draws whatever came before, and
    // the same in every build; seed 0 is the fixed start.
    void aSeedRepeatsItsDraws_data()
    {
        QTest::addColumn<quint32>("seed");
        QTest::addColumn<std::vector<std::int32_t>>("expected");
        QTest::newRow("0") << 0u << std::vector<std::int32_t>{8, 3, 5, 0, 7, 3, 7, 7, 1, 3, 5, 2};
        QTest::newRow("42") << 42u << std::vector<std::int32_t>{6, 11, 4, 10, 6, 11, 4, 8, 10, 5, 10, 10};
        QTest::newRow("4294967295") << 4294967295u << std::vector<std::int32_t>{3, 6, 8, 3, 0, 4, 10, 6, 9, 4, 7, 7};
    }
    void aSeedRepeatsItsDraws()
    {
        QFETCH(quint32, seed);
        QFETCH(std::vector<std::int32_t>, expected);
        SeededRandomSource source;
        source.reseedUniquely();
        source.seedWith(seed);
        QCOMPARE(firstDraws(source, 12, 12), expected);
        firstDraws(source, 7, 1000);
        source.seedWith(seed);
        QCOMPARE(firstDraws(source, 12, 12), expected);
    }

    // However fast the calls come, each starts the draws afresh.
    void everyUniqueReseedDiffers()
    {
        SeededRandomSource source;
        std::set<std::vector<std::int32_t>> seen{firstDraws(source, 20, 1000)};
        for (int i = 0; i < 1000; ++i) {
            source.reseedUniquely();
            seen.insert(firstDraws(source, 20, 1000));
        }
        QCOMPARE(seen.size(), std::size_t{1001});
    }
};

QTEST_GUILESS_MAIN(RandomSourceTest)
#include "RandomSourceTest.moc"
