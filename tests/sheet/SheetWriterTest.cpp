#include "sheet/SheetWriter.h"

#include "catalogue/CatalogueFile.h"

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

QByteArray latin1Bytes(QLatin1StringView text)
{
    return QByteArray(text.data(), text.size());
}

// The sheet's lines as bytes, each without its CR LF.
QList<QByteArray> byteLines(const QByteArray &sheet)
{
    QList<QByteArray> lines = sheet.split('\n');
    for (QByteArray &line : lines)
        line.chop(1);
    lines.removeLast();
    return lines;
}

// Characters at each boundary of UTF-8's lengths, with their bytes: the last
// of one byte, the first and last of two, the first of three, the last of the
// basic plane, a pair and a lone surrogate, which becomes "?".
struct Boundary {
    const char *name;
    QString text;
    QByteArray bytes;
};
const std::vector<Boundary> boundaries{
    {"U+007F", QString(QChar(0x7f)), "\x7f"},
    {"U+0080", QString(QChar(0x80)), "\xc2\x80"},
    {"U+07FF", QString(QChar(0x7ff)), "\xdf\xbf"},
    {"U+0800", QString(QChar(0x800)), "\xe0\xa0\x80"},
    {"U+FFFF", QString(QChar(0xffff)), "\xef\xbf\xbf"},
    {"U+10000", QString::fromUcs4(U"\U00010000", 1), "\xf0\x90\x80\x80"},
    {"U+10FFFF", QString::fromUcs4(U"\U0010ffff", 1), "\xf4\x8f\xbf\xbf"},
    {"lone high surrogate", QString(QChar(0xd800)), "?"},
    {"lone low surrogate", QString(QChar(0xdfff)), "?"},
};

// Every boundary character, each between ASCII letters, then all of them in a row.
QString allBoundaries(QByteArray *bytes = nullptr)
{
    QString text;
    for (const Boundary &b : boundaries) {
        text += u'a' + b.text + u'z';
        if (bytes)
            *bytes += "a" + b.bytes + "z";
    }
    return text;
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

    // Name and level hold characters at every boundary of UTF-8's lengths.
    void userTextIsUtf8ByteForByte_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        for (const Boundary &b : boundaries)
            QTest::newRow(b.name) << u'<' + b.text + u'>' << "<" + b.bytes + ">";
        QByteArray bytes;
        const QString text = allBoundaries(&bytes);
        QTest::newRow("all of them") << text << bytes;
        QTest::newRow("a pair split by a lone surrogate")
            << QString::fromUtf16(u"\xd83d\xd83d\xdde1") << QByteArray("?\xf0\x9f\x97\xa1");
    }
    void userTextIsUtf8ByteForByte()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QCOMPARE(text.toUtf8(), bytes);
        Character c;
        c.name = text;
        c.strength = text;
        c.money = text;
        c.equipmentChosen = {text};
        const QList<QByteArray> lines = byteLines(SheetWriter::sheetBytes(c));
        QCOMPARE(lines.value(4), bytes + "</h2></center>");
        QCOMPARE(lines.value(8), "Money: " + bytes + " GP");
        QCOMPARE(lines.value(11), "STRENGTH:     " + bytes);
        QCOMPARE(lines.value(lines.size() - 3), "0. " + bytes);
        // The level is read as a number, so it goes on a sheet whose level fails.
        c.level = text;
        QCOMPARE(failureOf([&] { SheetWriter::sheetBytes(c); }), integerFailure(text));
    }

    // A catalogue's lines, read from a UTF-8 file and chosen, are saved as the
    // file held them, and as QString::toUtf8 writes them.
    void catalogueLinesAreSavedAsTheFileHeldThem()
    {
        QByteArray file;
        QList<QByteArray> expected;
        for (const Boundary &b : boundaries) {
            if (b.bytes == "?")
                continue;
            const QByteArray line = "Lore " + b.bytes + " of " + b.bytes + b.bytes + " (1a)";
            file += line + "\r\n";
            expected << line;
        }
        Character c;
        c.nonweaponChosen = catalogueLines(file);
        QCOMPARE(c.nonweaponChosen.size(), expected.size());
        const QList<QByteArray> lines = byteLines(SheetWriter::sheetBytes(c));
        const qsizetype first = lines.indexOf("<h3>-Nonweapon Profiencies-</h3>") + 1;
        for (qsizetype i = 0; i < expected.size(); ++i) {
            const QByteArray number = QByteArray::number(i) + ". ";
            QCOMPARE(lines.value(first + i), number + expected[i]);
            QCOMPARE(lines.value(first + i), (QString::fromLatin1(number) + c.nonweaponChosen[i]).toUtf8());
        }
    }

    // Long runs of three-byte characters, far past any first guess of the sheet's size.
    void longThreeByteRuns_data()
    {
        QTest::addColumn<int>("units");
        QTest::addColumn<int>("items");
        QTest::newRow("one long name") << 200'000 << 0;
        QTest::newRow("many long items") << 5'000 << 300;
    }
    void longThreeByteRuns()
    {
        QFETCH(int, units);
        QFETCH(int, items);
        const QString run(units, QChar(0x20ac));
        Character c;
        c.name = run;
        c.hitPoints = run + QString(QChar(0xffff));
        c.weaponChosen = QStringList(items, run);
        QString text = QStringLiteral("<html><head>\r\n<title>---CHARACTER GENERATOR---</title>\r\n"
                                      "</head><body bgcolor=\"white\">\r\n<center><h2>\r\n");
        text += run + QStringLiteral("</h2></center>\r\n<pre>Character Level: 1\r\nHit Points: ") + c.hitPoints;
        const QByteArray sheet = SheetWriter::sheetBytes(c);
        QVERIFY(sheet.startsWith(text.toUtf8() + "\r\nTHAC0: 20\r\n"));
        const QList<QByteArray> lines = byteLines(sheet);
        const qsizetype first = lines.indexOf("<h3>-Weapon Profiencies-</h3>") + 1;
        for (int i = 0; i < items; ++i)
            QCOMPARE(lines.value(first + i), (QString::number(i) + QStringLiteral(". ") + run).toUtf8());
        QCOMPARE(lines.value(first + items), "<br>");
        QCOMPARE(sheet.size(), qsizetype(QString::fromUtf8(sheet).toUtf8().size()));
    }

    // The numbers of a list's lines gain a digit at 10, 100 and 1,000.
    void numberedLists_data()
    {
        QTest::addColumn<int>("items");
        for (int items : {10, 11, 100, 101, 1000})
            QTest::addRow("%d items", items) << items;
    }
    void numberedLists()
    {
        QFETCH(int, items);
        Character c;
        for (int i = 0; i < items; ++i) {
            c.weaponChosen << QStringLiteral("Weapon %1").arg(i);
            c.nonweaponChosen << QStringLiteral("Lore %1 (1a)").arg(i);
            c.equipmentChosen << QStringLiteral("Item %1 (%1)").arg(i);
        }
        const QStringList lines = sheetLines(c);
        const struct {
            const char *heading;
            const char *next;
            const char *item;
        } lists[] = {
            {"<h3>-Weapon Profiencies-</h3>", "<br>", "%1. Weapon %1"},
            {"<h3>-Nonweapon Profiencies-</h3>", "<br>", "%1. Lore %1 (1a)"},
            {"<h3>-Equipment-</h3>", "<br>", "%1. Item %1 (%1)"},
        };
        for (const auto &list : lists) {
            const qsizetype first = lines.indexOf(QLatin1String(list.heading)) + 1;
            QVERIFY(first > 0);
            for (int i = 0; i < items; ++i)
                QCOMPARE(lines.value(first + i), QString::fromLatin1(list.item).arg(i));
            QCOMPARE(lines.value(first + items), QLatin1String(list.next));
        }
    }

    // Every class's saving throws at the first and the last level of each band of its table.
    void savingThrowBands_data()
    {
        QTest::addColumn<CharClass>("charClass");
        QTest::addColumn<QString>("level");
        QTest::addColumn<QStringList>("saveLines");
        const struct Band {
            CharClass charClass;
            const char *name;
            int first;
            int last;
            std::array<int, 5> row;
        } bands[] = {
            {CharClass::Fighter, "fighter", 0, 0, {16, 18, 17, 20, 19}},
            {CharClass::Fighter, "fighter", 1, 2, {14, 16, 15, 17, 17}},
            {CharClass::Fighter, "fighter", 3, 4, {13, 15, 14, 16, 16}},
            {CharClass::Fighter, "fighter", 5, 6, {11, 13, 12, 13, 14}},
            {CharClass::Fighter, "fighter", 7, 8, {10, 12, 11, 12, 13}},
            {CharClass::Fighter, "fighter", 9, 10, {8, 10, 9, 9, 11}},
            {CharClass::Fighter, "fighter", 11, 12, {7, 9, 8, 8, 10}},
            {CharClass::Fighter, "fighter", 13, 14, {5, 7, 6, 5, 8}},
            {CharClass::Fighter, "fighter", 15, 16, {4, 6, 5, 4, 7}},
            {CharClass::Fighter, "fighter", 17, 2147483647, {3, 5, 4, 4, 6}},
            {CharClass::Priest, "priest", 1, 3, {10, 14, 13, 16, 15}},
            {CharClass::Priest, "priest", 4, 6, {9, 13, 12, 15, 14}},
            {CharClass::Priest, "priest", 7, 9, {7, 11, 10, 13, 12}},
            {CharClass::Priest, "priest", 10, 12, {6, 10, 9, 12, 11}},
            {CharClass::Priest, "priest", 13, 15, {5, 9, 8, 11, 10}},
            {CharClass::Priest, "priest", 16, 18, {4, 8, 7, 10, 9}},
            {CharClass::Priest, "priest", 19, 2147483647, {2, 6, 5, 8, 7}},
            {CharClass::Thief, "thief", 1, 4, {13, 14, 12, 16, 15}},
            {CharClass::Thief, "thief", 5, 8, {12, 12, 11, 15, 13}},
            {CharClass::Thief, "thief", 9, 12, {11, 10, 10, 14, 11}},
            {CharClass::Thief, "thief", 13, 16, {10, 8, 9, 13, 9}},
            {CharClass::Thief, "thief", 17, 20, {9, 6, 8, 12, 7}},
            {CharClass::Thief, "thief", 21, 2147483647, {8, 4, 7, 11, 5}},
            {CharClass::Mage, "mage", 1, 5, {14, 11, 13, 15, 12}},
            {CharClass::Mage, "mage", 6, 10, {13, 9, 11, 13, 10}},
            {CharClass::Mage, "mage", 11, 15, {11, 7, 9, 11, 8}},
            {CharClass::Mage, "mage", 16, 20, {10, 5, 7, 9, 6}},
            {CharClass::Mage, "mage", 21, 2147483647, {8, 3, 5, 7, 4}},
        };
        for (const Band &band : bands) {
            const QStringList lines = savingThrows(band.row[0], band.row[1], band.row[2], band.row[3], band.row[4]);
            for (int level : {band.first, band.last})
                QTest::addRow("%s %d", band.name, level) << band.charClass << QString::number(level) << lines;
        }
        const QStringList noRow{QStringLiteral("<br>")};
        QTest::newRow("fighter -1") << CharClass::Fighter << "-1" << noRow;
        for (const auto &[charClass, name] : {std::pair{CharClass::Priest, "priest"},
                                              std::pair{CharClass::Thief, "thief"}, std::pair{CharClass::Mage, "mage"}})
            QTest::addRow("%s 0", name) << charClass << "0" << noRow;
    }
    void savingThrowBands()
    {
        QFETCH(CharClass, charClass);
        QFETCH(QString, level);
        QFETCH(QStringList, saveLines);
        Character c;
        c.charClass = charClass;
        c.level = level;
        QCOMPARE(savingThrowLines(sheetLines(c)), saveLines);
    }

    // The sheet's bytes are its lines' parts, in order; each line says what it is.
    void linesAndTheirKinds()
    {
        const Character c = fullCharacter();
        QByteArray bytes;
        QList<SheetLine::Kind> kinds;
        QStringList leads;
        Sheet(c).forEachLine([&](const SheetLine &line) {
            bytes += latin1Bytes(line.tagsBefore) + latin1Bytes(line.lead) + line.text.toUtf8()
                + latin1Bytes(line.tagsAfter) + "\r\n";
            kinds << line.kind;
            leads << QString(line.lead);
        });
        QCOMPARE(bytes, golden("full-character.htm"));
        using Kind = SheetLine::Kind;
        const QList<Kind> expected = QList<Kind>(4, Kind::PageHead) + QList<Kind>{Kind::Name}
            + QList<Kind>(4, Kind::Labelled) + QList<Kind>{Kind::Break, Kind::Heading} + QList<Kind>(6, Kind::Labelled)
            + QList<Kind>{Kind::Break} + QList<Kind>(3, Kind::Labelled) + QList<Kind>{Kind::Break, Kind::Heading}
            + QList<Kind>(3, Kind::Item) + QList<Kind>{Kind::Break, Kind::Break, Kind::Heading}
            + QList<Kind>(2, Kind::Item) + QList<Kind>{Kind::Break, Kind::Heading} + QList<Kind>(5, Kind::Labelled)
            + QList<Kind>{Kind::Break, Kind::Heading} + QList<Kind>(3, Kind::Item)
            + QList<Kind>{Kind::Break, Kind::Closing};
        QCOMPARE(kinds, expected);
        // An item's lead is its number and ". "; a labelled line's is its label and padding.
        QCOMPARE(leads.mid(5, 4), (QStringList{"Character Level: ", "Hit Points: ", "THAC0: ", "Money: "}));
        QCOMPARE(leads.value(11), u"STRENGTH:     ");
        QCOMPARE(leads.mid(23, 3), (QStringList{"0. ", "1. ", "2. "}));
        QCOMPARE(leads.value(34), u"Rod, Staff, Wand                 : ");
    }

    // A sheet is the character as it was when the sheet was made.
    void aSheetKeepsTheCharacterAsItWas()
    {
        Character c = fullCharacter();
        const Sheet sheet(c);
        c = Character{};
        c.level = QStringLiteral("x");
        QCOMPARE(SheetWriter::sheetBytes(sheet), golden("full-character.htm"));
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
