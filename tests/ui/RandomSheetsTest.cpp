#include "ui/startup/RandomSheets.h"

#include "ui/startup/ArgumentText.h"

#include "support/CurrentFolder.h"
#include "support/FileContents.h"
#include "support/ScriptedRandomSource.h"

#include <QtTest>

#include <fcntl.h>
#include <unistd.h>

using namespace wyrmholt;
using namespace wyrmholt::ui;

namespace {

// The lines of a sheet as the file holds them, each ended by CR LF.
QByteArray sheet(const char *lines)
{
    return QByteArray(lines).replace('\n', "\r\n");
}

const char *const sheetHead = "<html><head>\n"
                              "<title>---CHARACTER GENERATOR---</title>\n"
                              "</head><body bgcolor=\"white\">\n"
                              "<center><h2>\n"
                              "</h2></center>\n";

} // namespace

// What "wyrmholt --random" writes, through the run's own entry with a
// scripted generator.
class RandomSheetsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sheetsByteForByte()
    {
        const CurrentTemporaryFolder folder({{"prof.txt", "Riding (1a)\nHealing (2p)\n"},
                                             {"weapon.txt", "spear\ndagger\n"},
                                             {"equip.txt", "Rope (1)\nCandle (0.5)\n"}});
        QVERIFY(folder.isReady());
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("party")));
        auto random = std::make_shared<ScriptedRandomSource>(std::vector<std::int32_t>{
            // Human fighter, true neutral: 18/42, 12, 13, 14, 15, 16; a hit die of 11; Healing (cost 3);
            // dagger and spear; a purse of 150; the candle and the rope.
            0, 0, 1, 1, 11, 5, 6, 7, 8, 9, 41, 10, 1, 0, 0, 0, 3, 3, 3, 3, 3, 1, 0,
            // Halfling mage, chaotic good: 7, 8, 9, 10, 11, 12; a hit die of 4; Riding and Healing
            // (cost 1 and 3); a spear; a purse of 10; the rope and the candle.
            3, 2, 2, 0, 0, 1, 2, 3, 4, 5, 3, 0, 0, 1, 0, 0, 0, 0});
        QStringList written;
        QStringList failed;
        const int status = writeRandomSheets(
            {2, QStringLiteral("2"), QStringLiteral("party")}, random,
            {[&](const QString &path) { written << path; }, [&](const QString &text) { failed << text; }});
        QCOMPARE(status, 0);
        QCOMPARE(failed, QStringList());
        QCOMPARE(written, (QStringList{"party/character-1.htm", "party/character-2.htm"}));
        QCOMPARE(random->remaining(), std::size_t{0});
        QCOMPARE(random->uniqueReseeds, 1);
        QCOMPARE(folderEntries(folder.filePath(QStringLiteral("party"))),
                 (QStringList{"character-1.htm", "character-2.htm"}));

        QCOMPARE(fileBytes(folder.filePath(QStringLiteral("party/character-1.htm"))),
                 sheet(sheetHead)
                     + sheet("<pre>Character Level: 2\n"
                             "Hit Points: 21\n"
                             "THAC0: 19\n"
                             "Money: 148.5 GP\n"
                             " \n"
                             "<h3>-Ability Scores-</h3>\n"
                             "STRENGTH:     18/42\n"
                             "DEXTERITY:    13\n"
                             "CONSTITUTION: 15\n"
                             "INTELLIGENCE: 12\n"
                             "WISDOM:       14\n"
                             "CHARISMA:     16\n"
                             "<br>\n"
                             "Character Race: Human\n"
                             "Character Class: Fighter\n"
                             "Alignment: True Neutral\n"
                             "<br>\n"
                             "<h3>-Weapon Profiencies-</h3>\n"
                             "0. dagger\n"
                             "1. spear\n"
                             "<br>\n"
                             "<br>\n"
                             "<h3>-Nonweapon Profiencies-</h3>\n"
                             "0. Healing (2p)\n"
                             "<br>\n"
                             "<h3>-Saving Throws-</h3>\n"
                             "Paralyzation, Poison, Death Magic: 14\n"
                             "Rod, Staff, Wand                 : 16\n"
                             "Petrification, Polymorph         : 15\n"
                             "Breath Weapon                    : 17\n"
                             "Spell                            : 17\n"
                             "<br>\n"
                             "<h3>-Equipment-</h3>\n"
                             "0. Candle (0.5)\n"
                             "1. Rope (1)\n"
                             "<br>\n"
                             "</body></html>\n"));
        QCOMPARE(fileBytes(folder.filePath(QStringLiteral("party/character-2.htm"))),
                 sheet(sheetHead)
                     + sheet("<pre>Character Level: 2\n"
                             "Hit Points: 7\n"
                             "THAC0: 20\n"
                             "Money: 8.5 GP\n"
                             " \n"
                             "<h3>-Ability Scores-</h3>\n"
                             "STRENGTH:     6 (7)\n"
                             "DEXTERITY:    10 (9)\n"
                             "CONSTITUTION: 11\n"
                             "INTELLIGENCE: 8\n"
                             "WISDOM:       10\n"
                             "CHARISMA:     12\n"
                             "<br>\n"
                             "Character Race: Halfling\n"
                             "Character Class: Mage\n"
                             "Alignment: chaotic Good\n"
                             "<br>\n"
                             "<h3>-Weapon Profiencies-</h3>\n"
                             "0. spear\n"
                             "<br>\n"
                             "<br>\n"
                             "<h3>-Nonweapon Profiencies-</h3>\n"
                             "0. Riding (1a)\n"
                             "1. Healing (2p)\n"
                             "<br>\n"
                             "<h3>-Saving Throws-</h3>\n"
                             "Paralyzation, Poison, Death Magic: 14\n"
                             "Rod, Staff, Wand                 : 11\n"
                             "Petrification, Polymorph         : 13\n"
                             "Breath Weapon                    : 15\n"
                             "Spell                            : 12\n"
                             "<br>\n"
                             "<h3>-Equipment-</h3>\n"
                             "0. Rope (1)\n"
                             "1. Candle (0.5)\n"
                             "<br>\n"
                             "</body></html>\n"));
    }

    // A generator that cannot be seeded (no entropy source) is one more
    // failure that the run reports, not a crash.
    void anUnseedableGeneratorIsReported()
    {
        struct Unseedable final : wyrmholt::RandomSource {
            std::int32_t drawBelow(std::int32_t) override { return 0; }
            void reseedFromClock() override {}
            void reseedUniquely() override { throw std::runtime_error("random_device could not be read"); }
            void seedWith(std::uint32_t) override {}
        };
        const CurrentTemporaryFolder folder;
        QVERIFY(folder.isReady());
        QStringList written;
        QStringList failed;
        const int status = writeRandomSheets(
            {3, QStringLiteral("1"), QString()}, std::make_shared<Unseedable>(),
            {[&](const QString &path) { written << path; }, [&](const QString &text) { failed << text; }});
        QCOMPARE(status, 1);
        QCOMPARE(written, QStringList());
        QCOMPARE(failed, QStringList{QStringLiteral("random_device could not be read.")});
        QCOMPARE(folderEntries(folder.path()), QStringList());
    }

    // A names file is read by its name as text; one named with bytes that are
    // not UTF-8 is refused, never another file read in its place (Qt would
    // encode the name with a replacement character).
    void aNamesFileNamedInLatin1IsRefused()
    {
        const CurrentTemporaryFolder folder;
        QVERIFY(folder.isReady());
        for (const QByteArray &name : {QByteArray("n\xe9.txt"), QByteArray("n\xef\xbf\xbd.txt")}) {
            const int file = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
            QVERIFY(file >= 0);
            QCOMPARE(::write(file, "Aldric\n", 7), ssize_t(7));
            ::close(file);
        }
        PartyOrder party;
        party.namesFile = argumentText("n\xe9.txt");
        QStringList written;
        QStringList failed;
        const int status = writeRandomSheets(
            {2, QStringLiteral("1"), QString()}, std::make_shared<SeededRandomSource>(),
            {[&](const QString &path) { written << path; }, [&](const QString &text) { failed << text; }}, party);
        QCOMPARE(status, 1);
        QCOMPARE(written, QStringList());
        QCOMPARE(failed.size(), 1);
        QCOMPARE(argumentBytes(failed.front()), QByteArray("Cannot open file n\xe9.txt."));
        QVERIFY(!QFile::exists(folder.filePath(QStringLiteral("character-1.htm"))));
    }
};

QTEST_GUILESS_MAIN(RandomSheetsTest)
#include "RandomSheetsTest.moc"
