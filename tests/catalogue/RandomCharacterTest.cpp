#include "catalogue/RandomCharacter.h"

#include "catalogue/CatalogueLine.h"
#include "catalogue/EquipmentPurchase.h"
#include "catalogue/NonweaponSelection.h"
#include "catalogue/WeaponSelection.h"
#include "rules/ClassTables.h"
#include "rules/NumberText.h"
#include "sheet/SheetWriter.h"

#include "support/CurrentFolder.h"
#include "support/DefaultLocale.h"
#include "support/RuleTestSupport.h"
#include "support/ScriptedRandomSource.h"

#include <QSet>
#include <QtTest>

using namespace wyrmholt;

Q_DECLARE_METATYPE(wyrmholt::RandomCharacter::Order)

namespace {

using Draws = std::vector<std::int32_t>;

// What a random character leaves: its own lists and counters, and the
// catalogues as the windows would show them.
struct Made {
    Made() = default;
    explicit Made(Character made) : character(std::move(made)) {}

    Character character;
    QStringList nonweapon, weapons, equipment;
    QStringList reports;

    void make()
    {
        RandomCharacter::make(character, {nonweapon, weapons, equipment},
                              [this](const QString &text) { reports << text; });
    }
};

// The program's own generator from its fixed start, which it keeps when the
// action asks for a new seed: every run draws the same character, one whose
// purse buys something (a purse of 0 would leave the bought list empty).
class FixedStartRandomSource final : public RandomSource {
public:
    std::int32_t drawBelow(std::int32_t n) override { return m_source.drawBelow(n); }
    void reseedFromClock() override {}
    void reseedUniquely() override {}
    void seedWith(std::uint32_t) override {}

private:
    SeededRandomSource m_source;
};

ScriptedRandomSource &scripted(Character &character)
{
    return static_cast<ScriptedRandomSource &>(*character.random);
}

// A character who chose earlier by hand: a random character replaces all of it.
Character chosenByHand(Draws draws)
{
    Character character;
    character.name = QStringLiteral("Ysolde");
    character.level = QStringLiteral("3");
    character.hitPoints = QStringLiteral("7");
    character.nonweaponChosen = {QStringLiteral("Old lore (1a)")};
    character.weaponChosen = {QStringLiteral("old sword")};
    character.equipmentChosen = {QStringLiteral("Old boots (1)")};
    character.random = std::make_shared<ScriptedRandomSource>(std::move(draws));
    return character;
}

const CurrentTemporaryFolder::File shortProf{"prof.txt",
                                             "Riding (1a)\nSwordsmithing (2f)\nPicking Locks (1t)\nHealing (2p)\n"};
const CurrentTemporaryFolder::File shortWeapons{"weapon.txt", "spear\ndagger\nAxe\n"};
const CurrentTemporaryFolder::File shortEquipment{"equip.txt", "Rope (1)\nLantern (20)\nSack (2 GP)\nCandle (0.5)\n"};

QByteArray sampleCatalogue(const char *name)
{
    return fileBytes(QStringLiteral(WYRMHOLT_DATA_DIR "/") + QLatin1String(name));
}

// Whether the rule behind ">>" would still change anything for this line.
template <typename Take>
bool wouldStillTake(const Character &character, const QString &line, Take take)
{
    Character tried = character;
    const bool fails = failureOf([&] { take(tried, line); }).has_value();
    return !fails
        && (tried.nonweaponChosen != character.nonweaponChosen || tried.weaponChosen != character.weaponChosen
            || tried.equipmentChosen != character.equipmentChosen || tried.nonweaponSlots != character.nonweaponSlots
            || tried.weaponSlots != character.weaponSlots || tried.money != character.money);
}

// Money is exact, so what is left and what was spent add up to a purse the
// class can roll, a multiple of 10, to the last digit.
bool purseCanBe(CharClass charClass, const Decimal &purse)
{
    const auto [lowest, highest] = [charClass]() -> std::pair<int, int> {
        switch (charClass) {
        case CharClass::Fighter: return {0, 150};
        case CharClass::Thief: return {0, 100};
        case CharClass::Mage: return {10, 40};
        case CharClass::Priest: return {0, 150};
        }
        return {0, 0};
    }();
    for (int rolled = lowest; rolled <= highest; rolled += 10)
        if (purse == Decimal(false, std::to_string(rolled), 0))
            return true;
    return false;
}

} // namespace

class RandomCharacterTest : public QObject {
    Q_OBJECT
    DefaultLocale m_locale{QLocale::c()};

private Q_SLOTS:
    // Every draw in its order, and where it lands. An elf thief of level 3
    // with a constitution of 16, so 15 adjusted: a hit die of 7.
    void drawsLandWhereTheRulesSay()
    {
        const CurrentTemporaryFolder folder({shortProf, shortWeapons, shortEquipment});
        QVERIFY(folder.isReady());
        Made made{chosenByHand({
            1, 1, 2, 1, // Elf, Thief, Chaotic, Neutral
            3, 4, 7, 0, 9, 11, // 10, 11, 14, 7, 16, 18
            4, // 3 x 4 + 1 hit points
            2, 0, 0, 0, // Picking Locks, Riding; Healing and Swordsmithing cost too much
            1, 1, 0, // dagger, spear; no slot is left for the axe
            3, 2, // a purse of 50
            2, 1, 0, 0, // the sack's price cannot be read; the lantern, the rope, the candle
        })};
        made.make();

        const Character &c = made.character;
        QCOMPARE(scripted(made.character).bounds,
                 (Draws{5, 4, 3, 3, 12, 12, 12, 12, 12, 12, 7, 4, 3, 2, 1, 3, 2, 1, 6, 6, 4, 3, 2, 1}));
        QCOMPARE(scripted(made.character).remaining(), std::size_t{0});
        QCOMPARE(scripted(made.character).uniqueReseeds, 1);
        QCOMPARE(scripted(made.character).reseeds, 0);
        QCOMPARE(c.race, Race::Elf);
        QCOMPARE(c.charClass, CharClass::Thief);
        QCOMPARE(c.law, LawAxis::Chaotic);
        QCOMPARE(c.moral, MoralAxis::Neutral);
        QCOMPARE((QStringList{c.strength, c.intelligence, c.dexterity, c.wisdom, c.constitution, c.charisma}),
                 (QStringList{"10", "11", "15 (14)", "7", "15 (16)", "18"}));
        QCOMPARE(c.hitPoints, u"13");
        QCOMPARE(c.nonweaponChosen, (QStringList{"Picking Locks (1t)", "Riding (1a)"}));
        QCOMPARE(c.nonweaponSlots, u"1");
        QCOMPARE(c.weaponChosen, (QStringList{"dagger", "spear"}));
        QCOMPARE(c.weaponSlots, u"0");
        QCOMPARE(c.equipmentChosen, (QStringList{"Lantern (20)", "Rope (1)", "Candle (0.5)"}));
        QCOMPARE(c.money, u"28.5");
        QCOMPARE(c.name, u"Ysolde");
        QCOMPARE(c.level, u"3");
        // The catalogues as their windows' showings load them.
        QCOMPARE(made.nonweapon.size(), 4);
        QCOMPARE(made.weapons, (QStringList{"Axe", "dagger", "spear"}));
        QCOMPARE(made.equipment.size(), 4);
        QCOMPARE(made.reports, QStringList());
    }

    void everyChoiceHasItsDraw_data()
    {
        QTest::addColumn<Draws>("draws");
        QTest::addColumn<Race>("race");
        QTest::addColumn<CharClass>("charClass");
        QTest::addColumn<LawAxis>("law");
        QTest::addColumn<MoralAxis>("moral");
        QTest::newRow("first of each") << Draws{0, 0, 0, 0} << Race::Human << CharClass::Fighter << LawAxis::Lawful
                                       << MoralAxis::Good;
        QTest::newRow("second of each") << Draws{1, 1, 1, 1} << Race::Elf << CharClass::Thief << LawAxis::Neutral
                                        << MoralAxis::Neutral;
        QTest::newRow("third of each") << Draws{2, 2, 2, 2} << Race::Gnome << CharClass::Mage << LawAxis::Chaotic
                                       << MoralAxis::Evil;
        QTest::newRow("fourth") << Draws{3, 3, 0, 2} << Race::Halfling << CharClass::Priest << LawAxis::Lawful
                                << MoralAxis::Evil;
        QTest::newRow("fifth") << Draws{4, 0, 2, 0} << Race::HalfElf << CharClass::Fighter << LawAxis::Chaotic
                               << MoralAxis::Good;
    }
    void everyChoiceHasItsDraw()
    {
        QFETCH(Draws, draws);
        QFETCH(Race, race);
        QFETCH(CharClass, charClass);
        QFETCH(LawAxis, law);
        QFETCH(MoralAxis, moral);
        const CurrentTemporaryFolder folder({{"prof.txt", ""}, {"weapon.txt", ""}, {"equip.txt", ""}});
        QVERIFY(folder.isReady());
        // Then the lowest of every roll: abilities of 7 and a purse as small as it can be.
        draws.resize(draws.size() + 6 + 1 + 5, 0);
        Made made{chosenByHand(draws)};
        made.make();
        const Character &c = made.character;
        QCOMPARE(c.race, race);
        QCOMPARE(c.charClass, charClass);
        QCOMPARE(c.law, law);
        QCOMPARE(c.moral, moral);
        QCOMPARE(c.money, charClass == CharClass::Mage ? u"10" : u"0");
    }

    // With the sample catalogues and the program's own generator, by the
    // action and in batches, narrowed and seeded: each list holds only what
    // its rule let in, the counters are the allowance and the purse less what
    // was taken, and no line is left that the rule would still take.
    void everyListAsItsRuleAllows_data()
    {
        QTest::addColumn<QString>("level");
        QTest::addColumn<bool>("inABatch");
        QTest::addColumn<RandomCharacter::Order>("order");
        for (const char *level : {"1", "4", "13", "0", "-3"})
            QTest::newRow(level) << QString::fromLatin1(level) << false << RandomCharacter::Order{};
        QTest::newRow("a batch") << "3" << true << RandomCharacter::Order{};
        RandomCharacter::Order seeded;
        seeded.seed = 7;
        QTest::newRow("a seeded batch") << "3" << true << seeded;
        RandomCharacter::Order narrowed;
        narrowed.races = {Race::Elf, Race::Halfling};
        narrowed.classes = {CharClass::Mage, CharClass::Priest};
        QTest::newRow("a narrowed batch") << "2" << true << narrowed;
        QTest::newRow("a seeded batch of one race and class, at level 13")
            << "13" << true << RandomCharacter::Order{4294967295u, {Race::Gnome}, {CharClass::Thief}};
    }
    void everyListAsItsRuleAllows()
    {
        QFETCH(QString, level);
        QFETCH(bool, inABatch);
        QFETCH(RandomCharacter::Order, order);
        const CurrentTemporaryFolder folder({{"prof.txt", sampleCatalogue("prof.txt") + "Ritual (0a)\nKnots (0f)\n"},
                                             {"weapon.txt", sampleCatalogue("weapon.txt")},
                                             {"equip.txt", sampleCatalogue("equip.txt") + "Sack (2 GP)\n\n"}});
        QVERIFY(folder.isReady());
        Made made;
        made.character.level = level;
        RandomCharacter::Batch batch(
            std::make_shared<SeededRandomSource>(), [&](const QString &text) { made.reports << text; }, order);
        if (inABatch) {
            // What the windows would show; the batch reads the same files.
            made.nonweapon = NonweaponSelection::shownCatalogue();
            made.weapons = WeaponSelection::shownCatalogue();
            made.equipment = EquipmentPurchase::shownCatalogue();
        }
        QSet<int> races;
        QSet<int> classes;
        for (int i = 0; i < 200; ++i) {
            if (inABatch)
                made.character = batch.next(level);
            else
                made.make();
            const Character &c = made.character;
            QVERIFY(std::find(order.races.cbegin(), order.races.cend(), c.race) != order.races.cend());
            QVERIFY(std::find(order.classes.cbegin(), order.classes.cend(), c.charClass) != order.classes.cend());
            races.insert(int(c.race));
            classes.insert(int(c.charClass));
            const std::int32_t levelNumber = c.levelNumber();

            std::int32_t spent = 0;
            for (const QString &line : c.nonweaponChosen) {
                QVERIFY2(made.nonweapon.contains(line), qPrintable(line));
                QCOMPARE(c.nonweaponChosen.count(line), 1);
                spent += proficiencyCost(line, c.charClass).value_or(1000);
            }
            QCOMPARE(readInteger(c.nonweaponSlots), ClassTables::nonweaponSlots(c.charClass, levelNumber) - spent);
            for (const QString &line : c.weaponChosen)
                QVERIFY2(made.weapons.contains(line), qPrintable(line));
            QCOMPARE(readInteger(c.weaponSlots),
                     ClassTables::weaponSlots(c.charClass, levelNumber) - c.weaponChosen.size());
            Decimal prices;
            for (const QString &line : c.equipmentChosen) {
                QVERIFY2(made.equipment.contains(line), qPrintable(line));
                QCOMPARE(c.equipmentChosen.count(line), 1);
                prices = prices + price(line);
            }
            QVERIFY2(purseCanBe(c.charClass, readDecimal(c.money) + prices), qPrintable(c.money));

            for (const QString &line : made.nonweapon)
                QVERIFY2(!wouldStillTake(c, line, NonweaponSelection::take), qPrintable(line));
            for (const QString &line : made.weapons)
                QVERIFY2(!wouldStillTake(c, line, WeaponSelection::take), qPrintable(line));
            for (const QString &line : made.equipment)
                QVERIFY2(!wouldStillTake(c, line, EquipmentPurchase::buy), qPrintable(line));
        }
        QCOMPARE(races.size(), qsizetype(order.races.size()));
        QCOMPARE(classes.size(), qsizetype(order.classes.size()));
        QCOMPARE(made.reports, QStringList());
    }

    // The hit points stop the action, with nothing after them done.
    void levelThatCannotBeRead()
    {
        const CurrentTemporaryFolder folder({shortProf, shortWeapons, shortEquipment});
        QVERIFY(folder.isReady());
        Made made{chosenByHand({0, 0, 0, 0, 1, 1, 1, 1, 1, 1})};
        made.character.level = QStringLiteral("x");
        const Character before = made.character;
        QCOMPARE(failureOf([&] { made.make(); }), integerFailure("x"));

        const Character &c = made.character;
        QCOMPARE(scripted(made.character).bounds, (Draws{5, 4, 3, 3, 12, 12, 12, 12, 12, 12}));
        QCOMPARE(c.strength, u"8");
        QCOMPARE(c.hitPoints, before.hitPoints);
        QCOMPARE(c.nonweaponChosen, before.nonweaponChosen);
        QCOMPARE(c.weaponChosen, before.weaponChosen);
        QCOMPARE(c.equipmentChosen, before.equipmentChosen);
        QCOMPARE(c.money, before.money);
        QCOMPARE(c.level, u"x");
        QVERIFY(made.nonweapon.isEmpty() && made.weapons.isEmpty() && made.equipment.isEmpty());
        QCOMPARE(made.reports, QStringList());
    }

    // A catalogue that cannot be opened is reported, its list stays empty and
    // its window keeps the catalogue it showed; the others fill.
    void catalogueThatCannotBeOpened_data()
    {
        QTest::addColumn<QStringList>("missing");
        QTest::newRow("prof.txt") << QStringList{"prof.txt"};
        QTest::newRow("weapon.txt") << QStringList{"weapon.txt"};
        QTest::newRow("equip.txt") << QStringList{"equip.txt"};
        QTest::newRow("all three") << QStringList{"prof.txt", "weapon.txt", "equip.txt"};
    }
    void catalogueThatCannotBeOpened()
    {
        QFETCH(QStringList, missing);
        const CurrentTemporaryFolder folder({shortProf, shortWeapons, shortEquipment});
        QVERIFY(folder.isReady());
        for (const QString &name : missing)
            QVERIFY(folder.remove(name));
        Made made;
        made.character = chosenByHand({});
        made.character.random = std::make_shared<FixedStartRandomSource>();
        const QStringList shownBefore{"shown before"};
        made.nonweapon = made.weapons = made.equipment = shownBefore;
        made.make();

        QStringList expected;
        for (const QString &name : missing)
            expected << QStringLiteral("Cannot open file ") + name;
        QCOMPARE(made.reports, expected);
        const Character &c = made.character;
        const struct {
            const char *file;
            const QStringList &chosen;
            const QStringList &shown;
        } lists[] = {{"prof.txt", c.nonweaponChosen, made.nonweapon},
                     {"weapon.txt", c.weaponChosen, made.weapons},
                     {"equip.txt", c.equipmentChosen, made.equipment}};
        for (const auto &list : lists) {
            const bool gone = missing.contains(QLatin1String(list.file));
            QVERIFY2(list.chosen.isEmpty() == gone, list.file);
            QCOMPARE(list.shown == shownBefore, gone);
        }
        // Emptied as Clear empties it, with the slots of the class.
        if (missing.contains(QStringLiteral("prof.txt")))
            QCOMPARE(c.nonweaponSlots, QString::number(ClassTables::nonweaponSlots(c.charClass, 3)));
        if (missing.contains(QStringLiteral("equip.txt")))
            QCOMPARE(c.money, u"0000");
    }

    // One seed and one reading of the catalogues for the whole batch, each
    // character made as the action makes it from the same draws.
    void batchFollowsTheAction()
    {
        const CurrentTemporaryFolder folder({shortProf, shortWeapons, shortEquipment});
        QVERIFY(folder.isReady());
        // A gnome priest with a strength of 18/99, 22 hit points and a purse of 30.
        const Draws one{2, 3, 0, 2, 11, 0, 1, 2, 3, 4, 98, 7, 3, 2, 1, 0, 2, 0, 0, 1, 2, 0, 3, 2, 1, 0};
        Made action{chosenByHand(one)};
        action.character.name.clear();
        action.make();
        QCOMPARE(scripted(action.character).remaining(), std::size_t{0});

        Draws two = one;
        two.insert(two.end(), one.begin(), one.end());
        auto random = std::make_shared<ScriptedRandomSource>(two);
        QStringList reports;
        RandomCharacter::Batch batch(random, [&](const QString &text) { reports << text; });
        const Character first = batch.next(QStringLiteral("3"));
        QCOMPARE(SheetWriter::sheetBytes(first), SheetWriter::sheetBytes(action.character));
        // Read once: the files are gone, the second character takes from them still.
        for (const char *name : {"prof.txt", "weapon.txt", "equip.txt"})
            QVERIFY(folder.remove(QLatin1String(name)));
        const Character second = batch.next(QStringLiteral("3"));
        QCOMPARE(SheetWriter::sheetBytes(second), SheetWriter::sheetBytes(action.character));
        QCOMPARE(random->uniqueReseeds, 1);
        QCOMPARE(random->reseeds, 0);
        QCOMPARE(reports, QStringList());
    }

    // A narrowed race or class is one draw among the listed; a seed given
    // takes the place of the reseed.
    void narrowedAndSeededBatch()
    {
        const CurrentTemporaryFolder folder;
        QVERIFY(folder.isReady());
        auto scriptedRace = std::make_shared<ScriptedRandomSource>(Draws{1, 0, 2, 1, 3, 4, 7, 0, 9, 11, 4});
        RandomCharacter::Batch narrowed(scriptedRace, [](const QString &) {},
                                        {21, {Race::Elf, Race::HalfElf, Race::Gnome}, {CharClass::Priest}});
        const Character c = narrowed.next(QStringLiteral("1"));
        QCOMPARE(c.race, Race::HalfElf);
        QCOMPARE(c.charClass, CharClass::Priest);
        QCOMPARE(c.law, LawAxis::Chaotic);
        QCOMPARE(c.moral, MoralAxis::Neutral);
        QCOMPARE(std::vector<std::int32_t>(scriptedRace->bounds.begin(), scriptedRace->bounds.begin() + 4),
                 (std::vector<std::int32_t>{3, 1, 3, 3}));
        QCOMPARE(scriptedRace->remaining(), std::size_t{0});
        QCOMPARE(scriptedRace->seeds, std::vector<std::uint32_t>{21});
        QCOMPARE(scriptedRace->uniqueReseeds, 0);
    }

    void batchReportsAMissingCatalogueOnce()
    {
        const CurrentTemporaryFolder folder({shortWeapons, shortEquipment});
        QVERIFY(folder.isReady());
        QStringList reports;
        RandomCharacter::Batch batch(std::make_shared<SeededRandomSource>(),
                                     [&](const QString &text) { reports << text; });
        for (int i = 0; i < 3; ++i) {
            const Character c = batch.next(QStringLiteral("2"));
            QVERIFY(c.nonweaponChosen.isEmpty());
            QVERIFY(c.nonweaponSlots.isEmpty());
            QVERIFY(!c.weaponChosen.isEmpty());
        }
        QCOMPARE(reports, QStringList{"Cannot open file prof.txt"});
    }

    // The level stops the first character before any catalogue is read.
    void batchWithALevelThatCannotBeRead()
    {
        const CurrentTemporaryFolder folder;
        QVERIFY(folder.isReady());
        QStringList reports;
        RandomCharacter::Batch batch(std::make_shared<SeededRandomSource>(),
                                     [&](const QString &text) { reports << text; });
        QCOMPARE(failureOf([&] { batch.next(QStringLiteral("3 ")); }), integerFailure("3 "));
        QCOMPARE(reports, QStringList());
    }

    // Made faster than the clock's millisecond moves, as a reseed from it
    // would repeat them, yet every one differs.
    void aThousandInARowAllDiffer_data()
    {
        QTest::addColumn<bool>("batch");
        QTest::newRow("the action again and again") << false;
        QTest::newRow("a batch") << true;
    }
    void aThousandInARowAllDiffer()
    {
        QFETCH(bool, batch);
        const CurrentTemporaryFolder folder({{"prof.txt", sampleCatalogue("prof.txt")},
                                             {"weapon.txt", sampleCatalogue("weapon.txt")},
                                             {"equip.txt", sampleCatalogue("equip.txt")}});
        QVERIFY(folder.isReady());
        QSet<QByteArray> sheets;
        Made made;
        RandomCharacter::Batch party(std::make_shared<SeededRandomSource>(), [](const QString &) {});
        for (int i = 0; i < 1000; ++i) {
            if (batch) {
                sheets.insert(SheetWriter::sheetBytes(party.next(QStringLiteral("1"))));
            } else {
                made.make();
                sheets.insert(SheetWriter::sheetBytes(made.character));
            }
        }
        QCOMPARE(sheets.size(), 1000);
    }

    // A generator starts from the same state in every run of the program, so
    // only the seeding tells two runs apart: two fresh generators, each a
    // run's first, make different characters.
    void freshGeneratorsDiffer_data()
    {
        QTest::addColumn<bool>("batch");
        QTest::newRow("the action") << false;
        QTest::newRow("a batch") << true;
    }
    void freshGeneratorsDiffer()
    {
        QFETCH(bool, batch);
        const CurrentTemporaryFolder folder({{"prof.txt", sampleCatalogue("prof.txt")},
                                             {"weapon.txt", sampleCatalogue("weapon.txt")},
                                             {"equip.txt", sampleCatalogue("equip.txt")}});
        QVERIFY(folder.isReady());
        const auto firstSheetsOfARun = [batch] {
            QList<QByteArray> sheets;
            Made made;
            made.character.random = std::make_shared<SeededRandomSource>();
            RandomCharacter::Batch party(std::make_shared<SeededRandomSource>(), [](const QString &) {});
            for (int i = 0; i < 10; ++i) {
                if (batch) {
                    sheets << SheetWriter::sheetBytes(party.next(QStringLiteral("1")));
                } else {
                    made.make();
                    sheets << SheetWriter::sheetBytes(made.character);
                }
            }
            return sheets;
        };
        QVERIFY(firstSheetsOfARun() != firstSheetsOfARun());
    }
};

QTEST_GUILESS_MAIN(RandomCharacterTest)
#include "RandomCharacterTest.moc"
