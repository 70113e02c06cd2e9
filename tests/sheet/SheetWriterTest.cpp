#include "sheet/SheetWriter.h"

#include "support/FileContents.h"

#include "support/RuleTestSupport.h"
#include <QTemporaryDir>

#include <QtTest>

using namespace wyrmholt;

Q_DECLARE_METATYPE(Character)

namespace {

Character fullCharacter()
{
    Character c;
    c.name = QStringLiteral("<b>Þórunn Ælfdóttir</b> & Søn");
    c.level = QStringLiteral("7");
    c.race = Race::Elf;
    c.law = LawAxis::Chaotic;
    c.moral = MoralAxis::Neutral;
    c.strength = QStringLiteral("18/42");
    c.dexterity = QStringLiteral("18 (17)");
    c.constitution = QStringLiteral("13 (14)");
    c.intelligence = QStringLiteral("9");
    c.wisdom = QStringLiteral("12");
    c.charisma = QStringLiteral("15");
    c.hitPoints = QStringLiteral("41");
    c.money = QStringLiteral("12.5");
    c.weaponChosen = {QStringLiteral("Long sword"), QStringLiteral("Long sword"), QStringLiteral("Short bow")};
    c.nonweaponChosen = {QStringLiteral("Animal handling (1a)"), QStringLiteral("Blind-fighting <i>(2f)</i>")};
    c.equipmentChosen = {QStringLiteral("Backpack (2)"), QStringLiteral("Rope & grapnel (1.5)"),
                         QStringLiteral("Flöte aus Weidenholz (0.25)")};
    return c;
}

QByteArray golden(const char *name)
{
    return fileBytes(QStringLiteral(GOLDEN_DIR "/") + QLatin1String(name));
}

QStringList sheetLines(const Character &c)
{
    QStringList lines = QString::fromUtf8(SheetWriter::sheetBytes(c)).split(QStringLiteral("\r\n"));
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// The lines between two headings, both left out.
QStringList linesBetween(const QStringList &lines, const QString &first, const QString &last)
{
    const qsizetype from = lines.indexOf(first);
    const qsizetype to = lines.indexOf(last);
    if (from < 0 || to <= from)
        return {QStringLiteral("<headings missing>")};
    return lines.mid(from + 1, to - from - 1);
}

QStringList savingThrowLines(const QStringList &lines)
{
    return linesBetween(lines, QStringLiteral("<h3>-Saving Throws-</h3>"), QStringLiteral("<h3>-Equipment-</h3>"));
}

QStringList savingThrows(int a, int b, int c, int d, int e)
{
    return {QStringLiteral("Paralyzation, Poison, Death Magic: %1").arg(a),
            QStringLiteral("Rod, Staff, Wand                 : %1").arg(b),
            QStringLiteral("Petrification, Polymorph         : %1").arg(c),
            QStringLiteral("Breath Weapon                    : %1").arg(d),
            QStringLiteral("Spell                            : %1").arg(e),
            QStringLiteral("<br>")};
}

} // namespace

class SheetWriterTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void matchesGoldenFile_data()
    {
        QTest::addColumn<Character>("character");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("right after start-up") << Character{} << golden("startup.htm");
        QTest::newRow("full character") << fullCharacter() << golden("full-character.htm");
    }
    void matchesGoldenFile()
    {
        QFETCH(Character, character);
        QFETCH(QByteArray, expected);
        QVERIFY(expected.endsWith("</body></html>\r\n"));
        QCOMPARE(SheetWriter::sheetBytes(character), expected);

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("character.htm"));
        SheetWriter::saveSheet(path, character);
        QCOMPARE(fileBytes(path), expected);
        QCOMPARE(folderEntries(dir.path()), QStringList{QStringLiteral("character.htm")});
    }

    void identityLines_data()
    {
        QTest::addColumn<Race>("race");
        QTest::addColumn<CharClass>("charClass");
        QTest::addColumn<LawAxis>("law");
        QTest::addColumn<MoralAxis>("moral");
        QTest::addColumn<QStringList>("expected");
        const auto lines = [](const char *race, const char *charClass, const char *alignment) {
            return QStringList{QStringLiteral("Character Race: ") + QLatin1String(race),
                               QStringLiteral("Character Class: ") + QLatin1String(charClass),
                               QStringLiteral("Alignment: ") + QLatin1String(alignment)};
        };
        QTest::newRow("lawful good") << Race::Human << CharClass::Fighter << LawAxis::Lawful << MoralAxis::Good
                                     << lines("Human", "Fighter", "Lawful Good");
        QTest::newRow("lawful neutral") << Race::Elf << CharClass::Thief << LawAxis::Lawful << MoralAxis::Neutral
                                        << lines("Elf", "Thief", "Lawful Neutral");
        QTest::newRow("lawful evil") << Race::Gnome << CharClass::Mage << LawAxis::Lawful << MoralAxis::Evil
                                     << lines("Gnome", "Mage", "Lawful Evil");
        QTest::newRow("neutral good") << Race::Halfling << CharClass::Priest << LawAxis::Neutral << MoralAxis::Good
                                      << lines("Halfling", "Priest", "Neutral Good");
        QTest::newRow("true neutral") << Race::HalfElf << CharClass::Fighter << LawAxis::Neutral << MoralAxis::Neutral
                                      << lines("Half-Elf", "Fighter", "True Neutral");
        QTest::newRow("neutral evil") << Race::Human << CharClass::Thief << LawAxis::Neutral << MoralAxis::Evil
                                      << lines("Human", "Thief", "Neutral Evil");
        QTest::newRow("chaotic good") << Race::Elf << CharClass::Mage << LawAxis::Chaotic << MoralAxis::Good
                                      << lines("Elf", "Mage", "chaotic Good");
        QTest::newRow("chaotic neutral") << Race::Gnome << CharClass::Priest << LawAxis::Chaotic << MoralAxis::Neutral
                                         << lines("Gnome", "Priest", "chaotic Neutral");
        QTest::newRow("chaotic evil") << Race::Halfling << CharClass::Fighter << LawAxis::Chaotic << MoralAxis::Evil
                                      << lines("Halfling", "Fighter", "chaotic Evil");
    }
    void identityLines()
    {
        QFETCH(Race, race);
        QFETCH(CharClass, charClass);
        QFETCH(LawAxis, law);
        QFETCH(MoralAxis, moral);
        QFETCH(QStringList, expected);
        Character c;
        c.race = race;
        c.charClass = charClass;
        c.law = law;
        c.moral = moral;
        QCOMPARE(linesBetween(sheetLines(c), QStringLiteral("<br>"), QStringLiteral("<h3>-Weapon Profiencies-</h3>")),
                 expected + QStringList{QStringLiteral("<br>")});
    }

    // THAC0 and saving throws follow the level typed at the moment of saving,
    // while the level line prints it as typed.
    void levelLines_data()
    {
        QTest::addColumn<QString>("level");
        QTest::addColumn<CharClass>("charClass");
        QTest::addColumn<QString>("thac0Line");
        QTest::addColumn<QStringList>("saveLines");
        const QStringList noRow{QStringLiteral("<br>")};
        QTest::newRow("level 0 mage") << "0" << CharClass::Mage << "THAC0: 20" << noRow;
        QTest::newRow("level 0 fighter") << "0" << CharClass::Fighter << "THAC0: 21"
                                         << savingThrows(16, 18, 17, 20, 19);
        QTest::newRow("01 reads as 1") << "01" << CharClass::Fighter << "THAC0: 20" << savingThrows(14, 16, 15, 17, 17);
        QTest::newRow("plus sign and space")
            << " +4" << CharClass::Priest << "THAC0: 18" << savingThrows(9, 13, 12, 15, 14);
        QTest::newRow("hexadecimal") << "$A" << CharClass::Mage << "THAC0: 17" << savingThrows(13, 9, 11, 13, 10);
        QTest::newRow("negative thief") << "-3" << CharClass::Thief << "THAC0: 22" << noRow;
        QTest::newRow("level 21 thief") << "21" << CharClass::Thief << "THAC0: 10" << savingThrows(8, 4, 7, 11, 5);
    }
    void levelLines()
    {
        QFETCH(QString, level);
        QFETCH(CharClass, charClass);
        QFETCH(QString, thac0Line);
        QFETCH(QStringList, saveLines);
        Character c;
        c.level = level;
        c.charClass = charClass;
        const QStringList lines = sheetLines(c);
        QCOMPARE(lines.value(5), QStringLiteral("<pre>Character Level: ") + level);
        QCOMPARE(lines.value(7), thac0Line);
        QCOMPARE(savingThrowLines(lines), saveLines);
    }

    void unreadableLevelWritesNothing_data()
    {
        QTest::addColumn<QString>("level");
        QTest::newRow("letter") << "x";
        QTest::newRow("empty") << "";
        QTest::newRow("trailing space") << "1 ";
    }
    void unreadableLevelWritesNothing()
    {
        QFETCH(QString, level);
        QTemporaryDir dir;
        const QString earlier = dir.filePath(QStringLiteral("earlier.htm"));
        const QString fresh = dir.filePath(QStringLiteral("fresh.htm"));
        SheetWriter::saveSheet(earlier, fullCharacter());
        Character c;
        c.level = level;
        const QString expected = integerFailure(level);
        for (const QString &path : {earlier, fresh}) {
            QCOMPARE(failureOf([&] { SheetWriter::saveSheet(path, c); }), expected);
        }
        QCOMPARE(fileBytes(earlier), golden("full-character.htm"));
        QCOMPARE(folderEntries(dir.path()), QStringList{QStringLiteral("earlier.htm")});
    }

    void savingTwiceKeepsOnlyTheSecond()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("character.htm"));
        SheetWriter::saveSheet(path, fullCharacter());
        SheetWriter::saveSheet(path, Character{});
        QCOMPARE(fileBytes(path), golden("startup.htm"));
        QCOMPARE(folderEntries(dir.path()), QStringList{QStringLiteral("character.htm")});
    }
};

QTEST_GUILESS_MAIN(SheetWriterTest)
#include "SheetWriterTest.moc"
