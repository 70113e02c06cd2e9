#include "catalogue/NonweaponSelection.h"

#include "support/CurrentFolder.h"
#include "support/RuleTestSupport.h"

#include <QtTest>

using namespace wyrmholt;

namespace {

Character characterWith(CharClass charClass, const QString &slots, const QStringList &chosen = {})
{
    Character character;
    character.charClass = charClass;
    character.nonweaponSlots = slots;
    character.nonweaponChosen = chosen;
    return character;
}

} // namespace

class NonweaponSelectionTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void take_data()
    {
        QTest::addColumn<CharClass>("charClass");
        QTest::addColumn<QString>("slots");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("slotsAfter");
        QTest::addColumn<bool>("taken");
        const auto f = CharClass::Fighter;
        QTest::newRow("own group") << f << "3"
                                   << "Hunting (1f)"
                                   << "2" << true;
        QTest::newRow("other group costs one more") << f << "3"
                                                    << "Forgery (1t)"
                                                    << "1" << true;
        QTest::newRow("all classes") << f << "3"
                                     << "Riding (1a)"
                                     << "2" << true;
        QTest::newRow("own group of a mage") << CharClass::Mage << "4"
                                             << "Spellcraft (1m)"
                                             << "3" << true;
        QTest::newRow("own group of a priest") << CharClass::Priest << "4"
                                               << "Healing (2p)"
                                               << "2" << true;
        QTest::newRow("cost equal to slots") << f << "2"
                                             << "Tracking (2f)"
                                             << "0" << true;
        QTest::newRow("1 left, own digit 2") << f << "1"
                                             << "Tracking (2f)"
                                             << "1" << false;
        QTest::newRow("1 left, other digit 1") << f << "1"
                                               << "Forgery (1t)"
                                               << "1" << false;
        QTest::newRow("2 left, other digit 2") << f << "2"
                                               << "Astrology (2m)"
                                               << "2" << false;
        QTest::newRow("10 slots compare as numbers") << f << "10"
                                                     << "Lock lore (3t)"
                                                     << "6" << true;
        QTest::newRow("12 slots") << f << "12"
                                  << "Alchemy (3m)"
                                  << "8" << true;
        QTest::newRow("capital letter is another group") << f << "3"
                                                         << "Hunting (1F)"
                                                         << "1" << true;
        QTest::newRow("one-character code") << f << "3"
                                            << "Hunting (1"
                                            << "1" << true;
        QTest::newRow("zero cost still needs a slot") << f << "1"
                                                      << "Idling (0a)"
                                                      << "1" << true;
        QTest::newRow("no slots") << f << "0"
                                  << "Idling (0a)"
                                  << "0" << false;
        QTest::newRow("negative slots") << f << "-1"
                                        << "Riding (1a)"
                                        << "-1" << false;
        QTest::newRow("slots read as a shown number") << f << " $A"
                                                      << "Riding (1a)"
                                                      << "9" << true;
        QTest::newRow("no cost digit") << f << "9"
                                       << "Hunting ( 1f)"
                                       << "9" << false;
        QTest::newRow("character below 0 for a digit") << f << "9"
                                                       << "Hunting (/f)"
                                                       << "9" << false;
        QTest::newRow("no code at all") << f << "9"
                                        << "Hunting ("
                                        << "9" << false;
        QTest::newRow("empty line") << f << "9"
                                    << ""
                                    << "9" << false;
    }
    void take()
    {
        QFETCH(CharClass, charClass);
        QFETCH(QString, slots);
        QFETCH(QString, line);
        QFETCH(QString, slotsAfter);
        QFETCH(bool, taken);
        Character character = characterWith(charClass, slots, {"Cooking (1a)"});
        NonweaponSelection::take(character, line);
        QCOMPARE(character.nonweaponSlots, slotsAfter);
        const QStringList before{"Cooking (1a)"};
        QCOMPARE(character.nonweaponChosen, taken ? before + QStringList{line} : before);
    }

    void repeats_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("taken");
        QTest::newRow("same line") << "Riding (1a)"
                                   << "Riding (1a)" << false;
        QTest::newRow("other letter case") << "Riding (1a)"
                                           << "RIDING (1A)" << false;
        QTest::newRow("other letter case beyond ASCII") << "\u00c4sthetik (1a)"
                                                        << "\u00e4STHETIK (1a)" << false;
        QTest::newRow("trailing space makes another line") << "Riding (1a)"
                                                           << "Riding (1a) " << true;
    }
    void repeats()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, line);
        QFETCH(bool, taken);
        Character character = characterWith(CharClass::Fighter, "3", {chosen});
        NonweaponSelection::take(character, line);
        QCOMPARE(character.nonweaponChosen.size(), taken ? 2 : 1);
        QCOMPARE(character.nonweaponSlots, taken ? "2" : "3");
    }

    void takeWithoutSelection()
    {
        Character character = characterWith(CharClass::Fighter, "3");
        NonweaponSelection::take(character, std::nullopt);
        QCOMPARE(character.nonweaponSlots, "3");
        QVERIFY(character.nonweaponChosen.isEmpty());
    }

    void takeFailsOnUnreadableSlots_data()
    {
        QTest::addColumn<QString>("slots");
        QTest::addColumn<std::optional<QString>>("selected");
        QTest::newRow("never filled, nothing selected") << "" << std::optional<QString>();
        QTest::newRow("never filled") << "" << std::optional<QString>("Riding (1a)");
        QTest::newRow("not a number") << "3 " << std::optional<QString>("Riding (1a)");
    }
    void takeFailsOnUnreadableSlots()
    {
        QFETCH(QString, slots);
        QFETCH(std::optional<QString>, selected);
        Character character = characterWith(CharClass::Fighter, slots);
        QCOMPARE(failureOf([&] { NonweaponSelection::take(character, selected); }), integerFailure(slots));
        QCOMPARE(character.nonweaponSlots, slots);
        QVERIFY(character.nonweaponChosen.isEmpty());
    }

    void classReadAtEachTake()
    {
        Character character = characterWith(CharClass::Fighter, "4");
        NonweaponSelection::take(character, QString("Hunting (1f)"));
        character.charClass = CharClass::Thief;
        NonweaponSelection::take(character, QString("Tracking (1f)"));
        QCOMPARE(character.nonweaponSlots, "1");
    }

    void loadAndResetLoadsAndFillsSlots_data()
    {
        QTest::addColumn<CharClass>("charClass");
        QTest::addColumn<QString>("level");
        QTest::addColumn<QString>("slots");
        QTest::newRow("fighter 1") << CharClass::Fighter << "1"
                                   << "3";
        QTest::newRow("mage 4") << CharClass::Mage << "4"
                                << "5";
        QTest::newRow("thief 8") << CharClass::Thief << "08"
                                 << "5";
        QTest::newRow("fighter -3") << CharClass::Fighter << "-3"
                                    << "2";
    }
    void loadAndResetLoadsAndFillsSlots()
    {
        QFETCH(CharClass, charClass);
        QFETCH(QString, level);
        QFETCH(QString, slots);
        const CurrentTemporaryFolder folder{{"prof.txt", "Riding (1a)\nHunting (1f)\n"}};
        QVERIFY(folder.isReady());
        Character character = characterWith(charClass, "0", {"Cooking (1a)"});
        character.level = level;
        QStringList catalogue{"old"};
        NonweaponSelection::loadCatalogueAndResetSlots(character, catalogue);
        QCOMPARE(catalogue, (QStringList{"Riding (1a)", "Hunting (1f)"}));
        QCOMPARE(character.nonweaponSlots, slots);
        QCOMPARE(character.nonweaponChosen, QStringList{"Cooking (1a)"});
    }

    void loadAndResetWithoutFileKeepsEverything()
    {
        const CurrentTemporaryFolder folder;
        QVERIFY(folder.isReady());
        Character character = characterWith(CharClass::Fighter, "1");
        QStringList catalogue{"Riding (1a)"};
        QCOMPARE(failureOf([&] { NonweaponSelection::loadCatalogueAndResetSlots(character, catalogue); }),
                 "Cannot open file prof.txt");
        QCOMPARE(catalogue, QStringList{"Riding (1a)"});
        QCOMPARE(character.nonweaponSlots, "1");
    }

    void loadAndResetWithUnreadableLevelKeepsNewCatalogue()
    {
        const CurrentTemporaryFolder folder{{"prof.txt", "Hunting (1f)"}};
        QVERIFY(folder.isReady());
        Character character = characterWith(CharClass::Fighter, "");
        character.level = "1 ";
        QStringList catalogue{"Riding (1a)"};
        QCOMPARE(failureOf([&] { NonweaponSelection::loadCatalogueAndResetSlots(character, catalogue); }),
                 integerFailure("1 "));
        QCOMPARE(catalogue, QStringList{"Hunting (1f)"});
        QCOMPARE(character.nonweaponSlots, "");
    }

    void clearRefillsFromLevelNow()
    {
        Character character = characterWith(CharClass::Priest, "0", {"Healing (2p)", "Religion (1p)"});
        character.level = "6";
        NonweaponSelection::clear(character);
        QVERIFY(character.nonweaponChosen.isEmpty());
        QCOMPARE(character.nonweaponSlots, "6");
    }

    void clearWithUnreadableLevelStillEmpties()
    {
        Character character = characterWith(CharClass::Fighter, "1", {"Hunting (1f)"});
        character.level = "";
        QCOMPARE(failureOf([&] { NonweaponSelection::clear(character); }), integerFailure(""));
        QVERIFY(character.nonweaponChosen.isEmpty());
        QCOMPARE(character.nonweaponSlots, "1");
    }
};

QTEST_GUILESS_MAIN(NonweaponSelectionTest)
#include "NonweaponSelectionTest.moc"
