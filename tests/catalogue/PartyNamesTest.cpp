/*
 * Checks the handing out of party names from a text file. A PartyNames reads the file when it is
 * made, and each next() then draws one name at random among those not yet given in the current
 * round. When a round is used up, the next call starts another with all the names. Most tests
 * compare sorted lists, because the order depends on the random source; one uses scripted draws to
 * fix the order itself.
 */
#include "catalogue/PartyNames.h"

#include "support/CurrentFolder.h"
#include "support/RuleTestSupport.h"
#include "support/ScriptedRandomSource.h"

#include <QSet>
#include <QtTest>

using namespace wyrmholt;

namespace {

// Takes the names by reference, so that a further call goes on in the same round instead of
// starting over.
QStringList drawn(PartyNames &names, int count)
{
    QStringList given;
    for (int i = 0; i < count; ++i)
        given << names.next();
    return given;
}

// Sorting removes the order but keeps duplicates, so a name given twice in place of another still
// shows.
QStringList sorted(QStringList names)
{
    names.sort();
    return names;
}

} // namespace

class PartyNamesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Read as a catalogue is: its decoding and line ends, its empty lines
    // skipped, spaces and mark-up kept.
    void readAsACatalogue_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("line feeds") << QByteArray("Aldric\nBrenna\n") << QStringList{"Aldric", "Brenna"};
        QTest::newRow("CR LF and no end") << QByteArray("Aldric\r\nBrenna") << QStringList{"Aldric", "Brenna"};
        QTest::newRow("empty lines") << QByteArray("\n\nAldric\r\n\r\n\nBrenna\n\n") << QStringList{"Aldric", "Brenna"};
        // The byte F6 is not valid UTF-8 here, so the file is read as Latin-1 and gives the same
        // name as the UTF-8 row below.
        QTest::newRow("Latin-1") << QByteArray("Bj\xf6rn\n") << QStringList{u"Bj\u00f6rn"_qs};
        QTest::newRow("UTF-8") << QByteArray("Bj\xc3\xb6rn\n") << QStringList{u"Bj\u00f6rn"_qs};
        QTest::newRow("spaces and mark-up kept")
            << QByteArray(" <i>Ysolde</i> the Grey \n") << QStringList{" <i>Ysolde</i> the Grey "};
    }
    void readAsACatalogue()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, names);
        const CurrentTemporaryFolder folder({{"names.txt", file}});
        QVERIFY(folder.isReady());
        PartyNames party(QStringLiteral("names.txt"), std::make_shared<SeededRandomSource>(), 5);
        // Draws exactly as many names as are expected, one full round, in which each must turn up
        // once. An empty line taken for a name could appear among them and break the comparison.
        QCOMPARE(sorted(drawn(party, int(names.size()))), sorted(names));
    }

    // No name twice while any is left; then a new round among all of them.
    void eachOnceARound()
    {
        const CurrentTemporaryFolder folder({{"names.txt", "Aldric\nBrenna\nCorwin\nDagny\nEsk\n"}});
        QVERIFY(folder.isReady());
        const QStringList all{"Aldric", "Brenna", "Corwin", "Dagny", "Esk"};
        // Several seeds, as one lucky order could hide a repeat. Ten draws make two full rounds,
        // and the eleventh must already come from a third.
        for (std::uint32_t seed = 0; seed < 50; ++seed) {
            PartyNames party(QStringLiteral("names.txt"), std::make_shared<SeededRandomSource>(), seed);
            QCOMPARE(sorted(drawn(party, 5)), all);
            QCOMPARE(sorted(drawn(party, 5)), all);
            QVERIFY(all.contains(party.next()));
        }
    }

    // A round draws among the names not given yet, and the last of those takes
    // the given one's place; the names' own stream is seeded apart from the
    // characters'.
    void drawsAmongThoseLeft()
    {
        const CurrentTemporaryFolder folder({{"names.txt", "Aldric\nBrenna\nCorwin\n"}});
        QVERIFY(folder.isReady());
        // Round one: 0 of three gives Aldric and Corwin moves into its place, 0 of two gives
        // Corwin, then Brenna is left. Round two starts again in file order, so 2, 1, 0 give
        // Corwin, Brenna, Aldric.
        auto random = std::make_shared<ScriptedRandomSource>(std::vector<std::int32_t>{0, 0, 0, 2, 1, 0});
        PartyNames party(QStringLiteral("names.txt"), random, 7);
        QCOMPARE(drawn(party, 6), (QStringList{"Aldric", "Corwin", "Brenna", "Corwin", "Brenna", "Aldric"}));
        // The bound is the number of names left, falling from 3 to 1 and back to 3 with the new
        // round.
        QCOMPARE(random->bounds, (std::vector<std::int32_t>{3, 2, 1, 3, 2, 1}));
        QCOMPARE(random->seeds.size(), std::size_t{1});
        // The stream must be seeded once, and not with the 7 passed in: the same seed would tie
        // the names to the characters' rolls.
        QVERIFY(random->seeds.front() != 7);
        QCOMPARE(random->uniqueReseeds, 0);
    }

    // Without a seed, every party is named afresh.
    void unseededDrawsDiffer()
    {
        QByteArray file;
        for (int i = 0; i < 100; ++i)
            file += "Name " + QByteArray::number(i) + '\n';
        const CurrentTemporaryFolder folder({{"names.txt", file}});
        QVERIFY(folder.isReady());
        QSet<QString> firsts;
        // Three names out of 100 can come in 100 × 99 × 98 = 970,200 orders, so twenty parties
        // should nearly all differ. Asking for more than 15 leaves room for chance repeats.
        for (int i = 0; i < 20; ++i) {
            PartyNames party(QStringLiteral("names.txt"), std::make_shared<SeededRandomSource>(), std::nullopt);
            firsts.insert(drawn(party, 3).join(u','));
        }
        QVERIFY(firsts.size() > 15);
    }

    void cannotBeRead_data()
    {
        // Either the word "folder" or the content of the file. The rows "missing" and "empty" both
        // leave it blank, so the slot tells them apart by the row's name.
        QTest::addColumn<QString>("setUp");
        QTest::addColumn<QString>("failure");
        QTest::newRow("missing") << ""
                                 << "Cannot open file names.txt";
        QTest::newRow("a folder") << "folder"
                                  << "Cannot open file names.txt";
        QTest::newRow("empty") << ""
                               << "No names in names.txt";
        QTest::newRow("only empty lines") << "\n\r\n\n"
                                          << "No names in names.txt";
    }
    void cannotBeRead()
    {
        QFETCH(QString, setUp);
        QFETCH(QString, failure);
        const CurrentTemporaryFolder folder;
        QVERIFY(folder.isReady());
        if (setUp == u"folder")
            QVERIFY(QDir().mkdir(QStringLiteral("names.txt")));
        else if (QTest::currentDataTag() != QLatin1String("missing"))
            QVERIFY(writeBytes(folder.filePath(QStringLiteral("names.txt")), setUp.toLatin1()));
        // Making the object is enough to fail, without a call to next(): a file that cannot be
        // opened and one that holds no name are both reported there, each with its own message.
        QCOMPARE(failureOf([] {
                     PartyNames(QStringLiteral("names.txt"), std::make_shared<SeededRandomSource>(), std::nullopt);
                 }),
                 failure);
    }
};

QTEST_GUILESS_MAIN(PartyNamesTest)
#include "PartyNamesTest.moc"
