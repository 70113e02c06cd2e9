#include "catalogue/WeaponSelection.h"

#include "support/CurrentFolder.h"
#include "support/DefaultLocale.h"
#include "support/RuleTestSupport.h"

#include <QtTest>

using namespace wyrmholt;
using namespace Qt::StringLiterals;

class WeaponSelectionTest : public QObject {
    Q_OBJECT
    DefaultLocale m_locale{QLocale(QLocale::English, QLocale::UnitedStates)};

private Q_SLOTS:
    void takesUntilSlotsRunOut_data()
    {
        QTest::addColumn<CharClass>("charClass");
        QTest::addColumn<QString>("level");
        QTest::addColumn<int>("slots");
        QTest::newRow("fighter 1") << CharClass::Fighter << "1" << 4;
        QTest::newRow("mage 1") << CharClass::Mage << "1" << 1;
        QTest::newRow("thief 4") << CharClass::Thief << "4" << 3;
        QTest::newRow("priest -4") << CharClass::Priest << "-4" << 1;
        QTest::newRow("fighter -12") << CharClass::Fighter << "-12" << 0;
    }
    void takesUntilSlotsRunOut()
    {
        QFETCH(CharClass, charClass);
        QFETCH(QString, level);
        QFETCH(int, slots);
        Character character;
        character.charClass = charClass;
        character.level = level;
        character.weaponChosen = QStringList{"Sling"};
        WeaponSelection::clear(character);
        QCOMPARE(character.weaponSlots, QString::number(slots));

        for (int i = 0; i < slots + 2; ++i)
            WeaponSelection::take(character, QString("Dagger"));
        QCOMPARE(character.weaponChosen, QStringList(slots, "Dagger"));
        QCOMPARE(character.weaponSlots, "0");
    }

    void takeWithoutSelection()
    {
        Character character;
        character.weaponSlots = "2";
        WeaponSelection::take(character, std::nullopt);
        QCOMPARE(character.weaponSlots, "2");
        QVERIFY(character.weaponChosen.isEmpty());
    }

    void takeFailsOnSlotsNeverFilled()
    {
        Character character;
        QCOMPARE(failureOf([&] { WeaponSelection::take(character, QString("Dagger")); }), integerFailure(""));
        QVERIFY(character.weaponChosen.isEmpty());
    }

    void loadAndResetSortsAndFillsSlots()
    {
        const CurrentTemporaryFolder folder{{"weapon.txt", "mace\r\nDagger\r\nlong sword\r\nAxe\r\n"}};
        QVERIFY(folder.isReady());
        Character character;
        character.weaponChosen = QStringList{"Sling"};
        character.weaponSlots = "0";
        QStringList catalogue;
        WeaponSelection::loadCatalogueAndResetSlots(character, catalogue);
        QCOMPARE(catalogue, (QStringList{"Axe", "Dagger", "long sword", "mace"}));
        QCOMPARE(character.weaponSlots, "4");
        QCOMPARE(character.weaponChosen, QStringList{"Sling"});
    }

    void loadAndResetWithoutFileKeepsEverything()
    {
        const CurrentTemporaryFolder folder;
        QVERIFY(folder.isReady());
        Character character;
        character.weaponSlots = "1";
        QStringList catalogue{"Dagger"};
        QCOMPARE(failureOf([&] { WeaponSelection::loadCatalogueAndResetSlots(character, catalogue); }),
                 "Cannot open file weapon.txt");
        QCOMPARE(catalogue, QStringList{"Dagger"});
        QCOMPARE(character.weaponSlots, "1");
    }

    void loadAndResetWithUnreadableLevelKeepsNewCatalogue()
    {
        const CurrentTemporaryFolder folder{{"weapon.txt", "Sling\nDagger"}};
        QVERIFY(folder.isReady());
        Character character;
        character.level = "one";
        QStringList catalogue;
        QCOMPARE(failureOf([&] { WeaponSelection::loadCatalogueAndResetSlots(character, catalogue); }),
                 integerFailure("one"));
        QCOMPARE(catalogue, (QStringList{"Dagger", "Sling"}));
        QCOMPARE(character.weaponSlots, "");
    }

    void clearWithUnreadableLevelStillEmpties()
    {
        Character character;
        character.weaponChosen = QStringList{"Dagger"};
        character.weaponSlots = "3";
        character.level = "+";
        QCOMPARE(failureOf([&] { WeaponSelection::clear(character); }), integerFailure("+"));
        QVERIFY(character.weaponChosen.isEmpty());
        QCOMPARE(character.weaponSlots, "3");
    }

    void weaponsSortedIgnoringCase()
    {
        DefaultLocale english(QLocale(QLocale::English, QLocale::UnitedStates));
        const QStringList file{"mace", "Dagger", "zweihander", "Apple", "dagger", "\u00c9cu", "apple", "Epee", "Mace"};
        QCOMPARE(WeaponSelection::sortedCatalogue(file),
                 (QStringList{"Apple", "apple", "Dagger", "dagger", "\u00c9cu", "Epee", "mace", "Mace", "zweihander"}));
    }

    // In the C locale the order is QString::compare's ignoring case: held to
    // the plain sort on texts that a prefix of folded units cannot order.
    void cLocaleOrderIsThatOfComparingIgnoringCase_data()
    {
        QTest::addColumn<QStringList>("file");
        QTest::newRow("ties past the first sixteen units")
            << QStringList{"Long sword, bastard B", "long sword, bastard a", "LONG SWORD, BASTARD", "long sword, b"};
        QTest::newRow("prefixes of each other") << QStringList{"axes", "Axe", "ax", "", "A", "axe"};
        QTest::newRow("ASCII punctuation around the letters")
            << QStringList{"a_b", "a[b", "A^B", "a`b", "a@b", "a{b", "a\x7f", "a b"};
        QTest::newRow("other units at each place") << QStringList{u"\u00e9pee"_qs,    "epee",
                                                                  u"ep\u00e9e"_qs,    "Epee",
                                                                  u"epee\u00e9"_qs,   u"epeeeeeeeeeeeee\u00e9"_qs,
                                                                  "epeeeeeeeeeeeeee", u"epeeeeeeeeeeeeeee\u00e9"_qs};
        QTest::newRow("other units that fold to ASCII")
            << QStringList{u"\u212aris"_qs, "kris", "Kris", "Kriss", u"\u017fabre"_qs, "sabre", "Sabre", "rapier"};
        QTest::newRow("surrogate pairs") << QStringList{u"\U0001f5e1"_qs, "z", u"\U0001f5e1a"_qs, u"\uffff"_qs};
        QTest::newRow("sharp s, capital sharp s, dotless i, dotted capital I")
            << QStringList{u"stra\u00dfe"_qs, "strasse", u"STRA\u1e9eE"_qs, "Strasse", u"\u0131lk"_qs, "ilk", "ILK",
                           u"\u0130lk"_qs,    "Ilk",     u"k\u0131ris"_qs,  "kiris"};
        QTest::newRow("combining marks") << QStringList{u"e\u0301pee"_qs, u"\u00e9pee"_qs,
                                                        "epee",           u"E\u0301PEE"_qs,
                                                        u"epee\u0301"_qs, u"epeeeeeeeeeeeeee\u0301"_qs};
        QTest::newRow("lone surrogates") << QStringList{u"a\xd800"_s,
                                                        u"a\xdc00"_s,
                                                        u"A\xd800"
                                                        u"b"_s,
                                                        u"a\U00010000"_qs,
                                                        "a",
                                                        u"\xdfff"_s,
                                                        u"\xd83d\xdde1"_s,
                                                        u"\xd83d"_s,
                                                        u"aaaaaaaaaaaaaaaa\xd800"_s};
        QTest::newRow("equal in the first sixteen folded units") << QStringList{
            "Sword of the NORTH", "sword of the nort",           "SWORD OF THE NORt",  "sword of the north",
            "sword of the nort",  u"sword of the nort\u212a"_qs, "sword of the nortH!"};
        // Every pair of pieces, so that each place of the key meets every kind of unit.
        const QStringList pieces{"a",
                                 "B",
                                 "ab",
                                 "\x7f",
                                 "_",
                                 u"\u00df"_qs,
                                 u"\u1e9e"_qs,
                                 u"\u0131"_qs,
                                 u"\u0130"_qs,
                                 u"\u212a"_qs,
                                 "k",
                                 u"e\u0301"_qs,
                                 u"\U0001f5e1"_qs,
                                 u"\xd800"_s,
                                 "aaaaaaaaaaaaaaa",
                                 "AAAAAAAAAAAAAAA"};
        QStringList mixed;
        for (const QString &first : pieces)
            for (const QString &second : pieces)
                mixed << second + first + second;
        QTest::newRow("every pair of hostile pieces") << mixed;
    }
    void cLocaleOrderIsThatOfComparingIgnoringCase()
    {
        QFETCH(QStringList, file);
        DefaultLocale c(QLocale::c());
        QStringList expected = file;
        std::stable_sort(expected.begin(), expected.end(),
                         [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
        QCOMPARE(WeaponSelection::sortedCatalogue(file), expected);
    }

    void weaponsEqualIgnoringCaseKeepFileOrder()
    {
        DefaultLocale english(QLocale(QLocale::English, QLocale::UnitedStates));
        const auto spellings = [](const QString &word) {
            QStringList all;
            for (int mask = (1 << word.size()) - 1; mask >= 0; --mask) {
                QString spelling = word;
                for (int i = 0; i < word.size(); ++i)
                    if (mask & (1 << i))
                        spelling[i] = spelling[i].toUpper();
                all.append(spelling);
            }
            return all;
        };
        const QStringList daggers = spellings("dagger");
        const QStringList axes = spellings("axe");
        QStringList file;
        QStringList axesInFileOrder;
        for (qsizetype i = 0; i < daggers.size(); ++i) {
            const QString &axe = axes[i % axes.size()];
            file << daggers[i] << axe;
            axesInFileOrder << axe;
        }
        QCOMPARE(WeaponSelection::sortedCatalogue(file), axesInFileOrder + daggers);
    }
};

QTEST_GUILESS_MAIN(WeaponSelectionTest)
#include "WeaponSelectionTest.moc"
