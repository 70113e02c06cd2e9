#include "ui/printing/SheetPrintout.h"
#include "sheet/SheetWriter.h"

#include "support/Offscreen.h"
#include "support/Poppler.h"
#include "support/RuleTestSupport.h"

#include <QPageLayout>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <map>
#include <sys/stat.h>

using namespace wyrmholt;
using namespace wyrmholt::ui;

Q_DECLARE_METATYPE(Character)

namespace {

constexpr double marginPoints = 15 / 25.4 * 72;
// Liberation Mono and DejaVu Sans Mono advance every character by 0.6 em.
constexpr double monoAdvance = 0.6;

const QStringList headings{"-Ability Scores-", "-Weapon Profiencies-", "-Nonweapon Profiencies-", "-Saving Throws-",
                           "-Equipment-"};

QPageLayout paper(QPageSize::PageSizeId size, QPageLayout::Orientation orientation = QPageLayout::Portrait)
{
    return QPageLayout(QPageSize(size), orientation, QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
}

const QString creator = QStringLiteral("Wyrmholt Character Generator 1.0.2.1");

QByteArray pdfOf(const Character &character, const QPageLayout &layout)
{
    return sheetPdf(Sheet(character), layout, creator).value();
}

// Words of 2 to 13 letters, different from line to line, into a text of exactly `length` characters.
QString wordsOfLength(int seed, int length)
{
    QString text;
    for (int word = 0; text.size() < length; ++word) {
        if (!text.isEmpty())
            text += u' ';
        const int letters = 2 + (seed * 7 + word * 5) % 12;
        for (int i = 0; i < letters; ++i)
            text += QChar(u'a' + (seed + word + i * 3) % 26);
    }
    text.truncate(length);
    return text.endsWith(u' ') ? text.chopped(1) + u'z' : text;
}

Character rolled(const QString &name)
{
    Character c;
    c.name = name;
    c.level = QStringLiteral("3");
    c.strength = QStringLiteral("18/42");
    c.dexterity = QStringLiteral("16");
    c.constitution = QStringLiteral("13");
    c.intelligence = QStringLiteral("9");
    c.wisdom = QStringLiteral("12");
    c.charisma = QStringLiteral("15");
    c.hitPoints = QStringLiteral("24");
    c.money = QStringLiteral("12.5");
    return c;
}

// Items of the given lengths in turn, so that some wrap over two or three rows.
Character withItems(int weapons, int nonweapon, int equipment, QList<int> lengths)
{
    Character c = rolled(QStringLiteral("Ysolde"));
    int seed = 0;
    for (const auto &[list, count] : {std::pair{&c.weaponChosen, weapons}, std::pair{&c.nonweaponChosen, nonweapon},
                                      std::pair{&c.equipmentChosen, equipment}})
        for (int i = 0; i < count; ++i, ++seed)
            *list << wordsOfLength(seed + 1, lengths[seed % lengths.size()]);
    return c;
}

Character withItems(int weapons, int nonweapon, int equipment, int length)
{
    return withItems(weapons, nonweapon, equipment, QList<int>{length});
}

// A long sheet: 300 items of 215 characters, each wider than any page.
Character longSheet()
{
    return withItems(100, 100, 100, 215);
}

// A sheet whose one item takes more rows than any page holds.
Character itemLongerThanAPage()
{
    Character character = rolled(QStringLiteral("Ysolde"));
    character.equipmentChosen = {wordsOfLength(7, 12000)};
    return character;
}

// The page (from 0) of each printed word above the foot lines, in order.
std::vector<int> pagesOfWords(const QString &path)
{
    std::vector<int> pages;
    const QStringList texts = poppler::pageTexts(path);
    for (qsizetype page = 0; page < texts.size(); ++page)
        pages.insert(pages.end(), std::size_t(poppler::words(poppler::bodyLines(texts[page]).join(u' ')).size()),
                     int(page));
    return pages;
}

// Why a line of the sheet is printed over two pages, or nothing: each line's
// words, as a reader of the sheet finds them, against the pages they are printed on.
QString lineSplitOverPages(const Character &character, const QString &path)
{
    const std::vector<int> pages = pagesOfWords(path);
    std::size_t word = 0;
    for (const QByteArray &line : SheetWriter::sheetBytes(character).split('\n')) {
        const auto count = std::size_t(poppler::sheetWords(line).size());
        if (count > 0 && word + count <= pages.size() && pages[word] != pages[word + count - 1])
            return QStringLiteral("\"%1\" runs from page %2 to page %3")
                .arg(QString::fromUtf8(line.trimmed()))
                .arg(pages[word] + 1)
                .arg(pages[word + count - 1] + 1);
        word += count;
    }
    return word == pages.size() ? QString()
                                : QStringLiteral("%1 words printed, %2 in the sheet").arg(pages.size()).arg(word);
}

// The name "Ysolde 1<br>Ysolde 2<br>..." of this many lines.
QString nameOfLines(int count)
{
    QStringList lines;
    for (int line = 1; line <= count; ++line)
        lines << QStringLiteral("Ysolde %1").arg(line);
    return lines.join(QStringLiteral("<br>"));
}

// The words of one page, and which of them make its foot line: the lowest row.
struct PageWords {
    std::vector<poppler::Word> body;
    std::vector<poppler::Word> foot;
};

std::vector<PageWords> wordsByPage(const std::vector<poppler::Word> &words, qsizetype pages)
{
    std::vector<PageWords> found(std::size_t(pages), PageWords{});
    for (qsizetype page = 0; page < pages; ++page) {
        std::vector<poppler::Word> onPage;
        std::copy_if(words.cbegin(), words.cend(), std::back_inserter(onPage),
                     [page](const poppler::Word &w) { return w.page == page + 1; });
        if (onPage.empty())
            continue;
        const double footTop = std::max_element(onPage.cbegin(), onPage.cend(), [](const auto &a, const auto &b) {
                                   return a.yMin < b.yMin;
                               })->yMin;
        for (const poppler::Word &word : onPage)
            (std::abs(word.yMin - footTop) < 0.5 ? found[std::size_t(page)].foot : found[std::size_t(page)].body)
                .push_back(word);
    }
    return found;
}

// The first rule of the printed page that the printout breaks, page by page,
// or nothing: no page blank; no page but the last ending with a heading;
// every page with its foot line, its text beginning at its top margin and
// a band as high as the foot line kept clear above it; an empty line
// between the name and the line after it, where both are on one page; and
// every word of the sheet printed, in order.
QString brokenPageRule(const Character &character, const QPageLayout &layout)
{
    const poppler::File pdf(pdfOf(character, layout));
    if (!pdf.isReady())
        return QStringLiteral("the PDF cannot be written");
    const QStringList texts = poppler::pageTexts(pdf.path());
    const auto count = texts.size();
    const std::vector<PageWords> pages = wordsByPage(poppler::boxedWords(pdf.path()), count);
    for (qsizetype number = 1; number <= count; ++number) {
        const auto at = [number](const QString &what) { return QStringLiteral("page %1: ").arg(number) + what; };
        const QStringList lines = poppler::bodyLines(texts[number - 1]);
        if (lines.isEmpty())
            return at(QStringLiteral("blank"));
        if (number < count && headings.contains(lines.back()))
            return at(QStringLiteral("ends with the heading ") + lines.back());
        const PageWords &page = pages[std::size_t(number - 1)];
        const QString foot = poppler::footLine(texts[number - 1]);
        if (!foot.endsWith(QStringLiteral(" Page %1 of %2").arg(number).arg(count)) || page.foot.empty())
            return at(QStringLiteral("no foot line but ") + foot);
        const double footTop = page.foot.front().yMin;
        const double footHeight = page.foot.front().yMax - footTop;
        // An empty line never begins a page.
        const auto first = std::min_element(page.body.cbegin(), page.body.cend(),
                                            [](const auto &a, const auto &b) { return a.yMin < b.yMin; });
        if (first->yMin - marginPoints > (first->yMax - first->yMin) / 2)
            return at(QStringLiteral("begins %1 pt below its top margin").arg(first->yMin - marginPoints));
        // Only a word taller than any page's text may reach past it.
        const double bodyHeight = footTop - footHeight - marginPoints;
        double bodyBottom = 0;
        for (const poppler::Word &word : page.body)
            if (word.yMax - word.yMin <= bodyHeight)
                bodyBottom = std::max(bodyBottom, word.yMax);
        if (footTop - bodyBottom < footHeight)
            return at(QStringLiteral("text runs down to %1 pt above the foot line, which is %2 pt high")
                          .arg(footTop - bodyBottom)
                          .arg(footHeight));
        // The line after the name is the character's level.
        for (std::size_t i = 1; i < page.body.size(); ++i) {
            const poppler::Word &level = page.body[i];
            if (level.text != u"Level:" || page.body[i - 1].text != u"Character")
                continue;
            double above = 0;
            bool any = false;
            for (const poppler::Word &word : page.body)
                if (word.yMax <= level.yMin + 0.5) {
                    above = std::max(above, word.yMax);
                    any = true;
                }
            if (any && level.yMin - above < (level.yMax - level.yMin) / 2)
                return at(QStringLiteral("no empty line under the name"));
        }
    }
    // The name's words as it shows them, its mark-up taken out.
    Character shown = character;
    if (!shown.name.isEmpty())
        shown.name = printTitle(shown.name);
    if (poppler::printedWords(pdf.path()) != poppler::sheetWords(SheetWriter::sheetBytes(shown)))
        return QStringLiteral("the printed words are not the sheet's");
    return {};
}

} // namespace

class SheetPrintoutTest : public OffscreenSuite {
    Q_OBJECT
private Q_SLOTS:
    void everyWordInOrderOnTheChosenPaper_data()
    {
        QTest::addColumn<Character>("character");
        QTest::addColumn<QPageLayout>("layout");
        QTest::addColumn<QString>("pageSize");
        Character items = rolled(QStringLiteral("Ysolde Ærendil"));
        items.weaponChosen = {QStringLiteral("Long sword"), QStringLiteral("Short bow")};
        items.nonweaponChosen = {QStringLiteral("Blind-fighting <i>(2f)</i>")};
        items.equipmentChosen = {QStringLiteral("Rope & grapnel (1.5)"), QStringLiteral("Flöte aus Weidenholz (0.25)")};
        const struct {
            const char *name;
            QPageLayout layout;
            const char *size;
        } papers[] = {
            {"A4", paper(QPageSize::A4), "595 x 842 pts (A4)"},
            {"Letter", paper(QPageSize::Letter), "612 x 792 pts (letter)"},
            {"A4 landscape", paper(QPageSize::A4, QPageLayout::Landscape), "842 x 595 pts (A4)"},
        };
        for (const auto &p : papers) {
            QTest::addRow("start-up, %s", p.name) << Character{} << p.layout << p.size;
            QTest::addRow("items, %s", p.name) << items << p.layout << p.size;
            QTest::addRow("300 long items, %s", p.name) << longSheet() << p.layout << p.size;
            QTest::addRow("an item longer than a page, %s", p.name) << itemLongerThanAPage() << p.layout << p.size;
        }
    }
    void everyWordInOrderOnTheChosenPaper()
    {
        QFETCH(Character, character);
        QFETCH(QPageLayout, layout);
        QFETCH(QString, pageSize);
        const poppler::File pdf(pdfOf(character, layout));
        QVERIFY(pdf.isReady());
        QCOMPARE(poppler::info(pdf.path()).value(QStringLiteral("Page size")), pageSize);

        // A word cut at the end of a row would show as two, and a blank page as an empty word.
        QCOMPARE(poppler::printedWords(pdf.path()), poppler::sheetWords(SheetWriter::sheetBytes(character)));
    }

    // The foot line of each page: the name as plain text on the left, "Page
    // N of M" on the right, at 9 points, inside the margins, below the sheet's lines.
    void everyPageHasItsFootLine_data()
    {
        QTest::addColumn<Character>("character");
        QTest::addColumn<QPageLayout>("layout");
        QTest::addColumn<QString>("name");
        QTest::newRow("start-up, A4") << Character{} << paper(QPageSize::A4) << "Character";
        QTest::newRow("300 long items, A4") << longSheet() << paper(QPageSize::A4) << "Ysolde";
        QTest::newRow("300 long items, Letter landscape")
            << longSheet() << paper(QPageSize::Letter, QPageLayout::Landscape) << "Ysolde";
        QTest::newRow("a name with mark-up, Letter") << rolled(QStringLiteral("<b>Ysolde</b> &amp;<br><i>Ærendil</i>"))
                                                     << paper(QPageSize::Letter) << "Ysolde & Ærendil";
        QTest::newRow("a name too long for the line, A4")
            << rolled(QStringLiteral("Ysolde ").repeated(30).trimmed()) << paper(QPageSize::A4) << "Ysolde…";
    }
    void everyPageHasItsFootLine()
    {
        QFETCH(Character, character);
        QFETCH(QPageLayout, layout);
        QFETCH(QString, name);
        const poppler::File pdf(pdfOf(character, layout));
        QVERIFY(pdf.isReady());
        const QStringList pages = poppler::pageTexts(pdf.path());
        const auto count = int(pages.size());
        const QSizeF page = layout.fullRect(QPageLayout::Point).size();
        const std::vector<poppler::Word> words = poppler::boxedWords(pdf.path());
        for (int number = 1; number <= count; ++number) {
            const QString foot = poppler::footLine(pages[number - 1]);
            const QString pageNumber = QStringLiteral("Page %1 of %2").arg(number).arg(count);
            QVERIFY2(foot.endsWith(u' ' + pageNumber), qPrintable(foot));
            const QString shownName = foot.chopped(pageNumber.size() + 1);
            if (name.endsWith(u'…')) {
                // As much of the name as leaves two spaces before the number.
                QVERIFY2(shownName.startsWith(name.chopped(1)) && shownName.endsWith(u'…'), qPrintable(shownName));
                QCOMPARE(shownName.size() + 2 + pageNumber.size(), qsizetype((page.width() - 2 * marginPoints) / 5.4));
            } else {
                QCOMPARE(shownName, name);
            }

            // The foot is the lowest row of its page.
            std::vector<poppler::Word> onPage;
            std::copy_if(words.cbegin(), words.cend(), std::back_inserter(onPage),
                         [number](const poppler::Word &w) { return w.page == number; });
            const double footTop = std::max_element(onPage.cbegin(), onPage.cend(), [](const auto &a, const auto &b) {
                                       return a.yMin < b.yMin;
                                   })->yMin;
            std::vector<poppler::Word> footWords;
            double bodyBottom = 0;
            for (const poppler::Word &word : onPage) {
                if (std::abs(word.yMin - footTop) < 0.5)
                    footWords.push_back(word);
                else
                    bodyBottom = std::max(bodyBottom, word.yMax);
            }
            QCOMPARE(qsizetype(footWords.size()), poppler::words(foot).size());
            QVERIFY2(bodyBottom < footTop, qPrintable(QStringLiteral("page %1").arg(number)));
            QVERIFY2(footWords.back().yMax <= page.height() - marginPoints + 0.5, qPrintable(foot));
            QVERIFY2(std::abs(footWords.front().xMin - marginPoints) < 0.6, qPrintable(foot));
            QVERIFY2(std::abs(footWords.back().xMax - (page.width() - marginPoints)) < 0.6, qPrintable(foot));
            const poppler::Word &pageWord = footWords[footWords.size() - 4];
            QCOMPARE(pageWord.text, u"Page");
            const double points = (pageWord.xMax - pageWord.xMin) / (monoAdvance * 4);
            QVERIFY2(std::abs(points - 9) < 0.1, qPrintable(QString::number(points)));
        }
    }

    // A line longer than a page starts where the one before it ends and goes
    // on over the pages, broken between its rows.
    void aLineLongerThanAPageBreaksBetweenRows()
    {
        const Character character = itemLongerThanAPage();
        const poppler::File pdf(pdfOf(character, paper(QPageSize::A4)));
        QVERIFY(pdf.isReady());
        const QStringList pages = poppler::pageTexts(pdf.path());
        QVERIFY(pages.size() >= 3);
        const QString item = QStringLiteral("0. ") + character.equipmentChosen.front();
        // Right under its heading on the first page.
        const QStringList first = poppler::bodyLines(pages[0]);
        const qsizetype heading = first.indexOf(QStringLiteral("-Equipment-"));
        QVERIFY(heading >= 0 && heading + 1 < first.size());
        QVERIFY2(item.startsWith(first[heading + 1]), qPrintable(first[heading + 1]));
        for (qsizetype page = 0; page + 1 < pages.size(); ++page) {
            QVERIFY2(item.contains(poppler::bodyLines(pages[page]).back()), qPrintable(QString::number(page + 1)));
            QVERIFY2(item.contains(poppler::bodyLines(pages[page + 1]).front()), qPrintable(QString::number(page + 2)));
        }
    }

    // Wide lines wrap within the margins, in the fixed-pitch face at 10 points.
    void longLinesWrapInsideTheMargins_data()
    {
        QTest::addColumn<QPageLayout>("layout");
        QTest::newRow("A4") << paper(QPageSize::A4);
        QTest::newRow("Letter") << paper(QPageSize::Letter);
    }
    void longLinesWrapInsideTheMargins()
    {
        QFETCH(QPageLayout, layout);
        const Character character = longSheet();
        const poppler::File pdf(pdfOf(character, layout));
        QVERIFY(pdf.isReady());
        const QSizeF page = layout.fullRect(QPageLayout::Point).size();
        const std::vector<poppler::Word> words = poppler::boxedWords(pdf.path());
        QVERIFY(words.size() > 300 * 20);
        QStringList itemWords;
        for (const QStringList &list : {character.weaponChosen, character.nonweaponChosen, character.equipmentChosen})
            for (const QString &item : list)
                itemWords << poppler::words(item);
        qsizetype item = 0;
        double left = page.width();
        for (const poppler::Word &word : words) {
            QVERIFY2(word.xMin >= marginPoints - 0.01 && word.xMax <= page.width() - marginPoints + 0.01,
                     qPrintable(word.text));
            QVERIFY2(word.yMin >= marginPoints - 3 && word.yMax <= page.height() - marginPoints + 3,
                     qPrintable(word.text));
            left = std::min(left, word.xMin);
            if (item < itemWords.size() && word.text == itemWords[item]) {
                ++item;
                const double points = (word.xMax - word.xMin) / (monoAdvance * word.text.size());
                QVERIFY2(std::abs(points - 10) < 0.1,
                         qPrintable(QStringLiteral("%1 at %2 points").arg(word.text).arg(points)));
            }
        }
        QCOMPARE(item, itemWords.size());
        // The PDF places the margins on whole points.
        QVERIFY2(std::abs(left - marginPoints) < 0.6, qPrintable(QString::number(left)));
    }

    // A wrapped line goes on under its item's text, or under the value after its label.
    void continuationsAreIndentedUnderTheText_data()
    {
        QTest::addColumn<Character>("character");
        QTest::addColumn<int>("indent"); // characters
        const QString longText = QStringList(40, QStringLiteral("qqword")).join(u' ');
        Character item = rolled(QStringLiteral("Ysolde"));
        item.equipmentChosen = {longText};
        QTest::newRow("first item") << item << 3;
        Character eleventh = item;
        eleventh.equipmentChosen = QStringList(10, QStringLiteral("Rope")) << longText;
        QTest::newRow("eleventh item") << eleventh << 4;
        Character hitPoints = rolled(QStringLiteral("Ysolde"));
        hitPoints.hitPoints = longText;
        QTest::newRow("hit points") << hitPoints << 12;
        Character strength = rolled(QStringLiteral("Ysolde"));
        strength.strength = longText;
        QTest::newRow("strength, its label padded") << strength << 14;
    }
    void continuationsAreIndentedUnderTheText()
    {
        QFETCH(Character, character);
        QFETCH(int, indent);
        const poppler::File pdf(pdfOf(character, paper(QPageSize::A4)));
        QVERIFY(pdf.isReady());
        std::map<double, double> rowStarts; // top of each row of the line -> where its first word starts
        for (const poppler::Word &word : poppler::boxedWords(pdf.path()))
            if (word.text == u"qqword" && !rowStarts.count(word.yMin))
                rowStarts[word.yMin] = word.xMin;
        QVERIFY(rowStarts.size() >= 3);
        // Every row starts where the text starts on the first, after the
        // item's number or the label: on a page with a left margin on a whole point.
        const double first = rowStarts.begin()->second;
        QVERIFY2(std::abs(first - (std::round(marginPoints) + indent * monoAdvance * 10)) < 0.5,
                 qPrintable(QString::number(first)));
        for (const auto &[top, start] : rowStarts)
            QVERIFY2(std::abs(start - first) < 0.01,
                     qPrintable(QStringLiteral("a row at %1 starts at %2, not %3").arg(top).arg(start).arg(first)));
    }

    // A word wider than the page breaks where the page ends, and none of it
    // is lost; it starts beside the item's number or the label, never leaving
    // that alone on its row, and goes on under its own start.
    void aWordWiderThanThePageStartsBesideItsLead_data()
    {
        QTest::addColumn<Character>("character");
        QTest::addColumn<QString>("lead");
        const QString word = QString(QStringLiteral("abcdefghij")).repeated(30);
        Character first = rolled(QStringLiteral("Ysolde"));
        first.weaponChosen = {word};
        QTest::newRow("first item") << first << "0.";
        Character eleventh = rolled(QStringLiteral("Ysolde"));
        eleventh.equipmentChosen = QStringList(10, QStringLiteral("Rope")) << word;
        QTest::newRow("eleventh item") << eleventh << "10.";
        Character strength = rolled(QStringLiteral("Ysolde"));
        strength.strength = word;
        QTest::newRow("strength, its label padded") << strength << "STRENGTH:";
    }
    void aWordWiderThanThePageStartsBesideItsLead()
    {
        QFETCH(Character, character);
        QFETCH(QString, lead);
        const QString word = QString(QStringLiteral("abcdefghij")).repeated(30);
        const QPageLayout layout = paper(QPageSize::A4);
        const poppler::File pdf(pdfOf(character, layout));
        QVERIFY(pdf.isReady());
        const double width = layout.fullRect(QPageLayout::Point).width();
        const std::vector<poppler::Word> words = poppler::boxedWords(pdf.path());
        std::size_t at = 0;
        while (at + 1 < words.size() && !(words[at].text == lead && words[at + 1].text.startsWith(u"abcdefghij")))
            ++at;
        QVERIFY2(at + 1 < words.size(), "the lead is not followed by the word");
        const poppler::Word &leadWord = words[at];
        std::vector<poppler::Word> pieces;
        qsizetype letters = 0;
        for (std::size_t i = at + 1; i < words.size() && letters < word.size(); ++i) {
            pieces.push_back(words[i]);
            letters += words[i].text.size();
        }
        QString joined;
        for (const poppler::Word &piece : pieces) {
            joined += piece.text;
            QVERIFY2(piece.xMax <= width - marginPoints + 0.01, qPrintable(piece.text));
            QVERIFY2(std::abs(piece.xMin - pieces.front().xMin) < 0.01, qPrintable(piece.text));
        }
        QCOMPARE(joined, word);
        QVERIFY(pieces.size() >= 3);
        // On the lead's row, right after it, and filling that row.
        QCOMPARE(pieces.front().yMin, leadWord.yMin);
        const double leadChars = lead == u"STRENGTH:" ? 14 : lead.size() + 1;
        QVERIFY2(std::abs(pieces.front().xMin - (std::round(marginPoints) + leadChars * monoAdvance * 10)) < 0.5,
                 qPrintable(QString::number(pieces.front().xMin)));
        QVERIFY2(pieces.front().xMax > width - marginPoints - monoAdvance * 10, qPrintable(pieces.front().text));
    }

    // Every place a line can take on a page is tried: each more item moves
    // the later lines down. No line's rows are split over two pages (none of
    // these is longer than a page), no heading ends a page and no page is blank.
    void pageBreaksKeepLinesWhole_data()
    {
        QTest::addColumn<QPageLayout>("layout");
        QTest::addColumn<QList<int>>("lengths");
        const QList<int> wrapping{40, 130, 250};
        QTest::newRow("A4, a row each") << paper(QPageSize::A4) << QList<int>{40};
        QTest::newRow("A4, one to three rows") << paper(QPageSize::A4) << wrapping;
        QTest::newRow("Letter, one to three rows") << paper(QPageSize::Letter) << wrapping;
        QTest::newRow("Letter landscape, one to three rows")
            << paper(QPageSize::Letter, QPageLayout::Landscape) << wrapping;
    }
    void pageBreaksKeepLinesWhole()
    {
        QFETCH(QPageLayout, layout);
        QFETCH(QList<int>, lengths);
        int longest = 0;
        for (int items = 20; items <= 95; ++items) {
            const Character character = withItems(items / 3, items - items / 3 - 3, 3, lengths);
            const poppler::File pdf(pdfOf(character, layout));
            QVERIFY(pdf.isReady());
            const QString split = lineSplitOverPages(character, pdf.path());
            QVERIFY2(split.isEmpty(), qPrintable(QStringLiteral("%1 items: %2").arg(items).arg(split)));
            const QStringList pages = poppler::pageTexts(pdf.path());
            longest = std::max(longest, int(pages.size()));
            for (qsizetype page = 0; page < pages.size(); ++page) {
                const QStringList lines = poppler::bodyLines(pages[page]);
                QVERIFY2(!lines.isEmpty(),
                         qPrintable(QStringLiteral("%1 items: page %2 is blank").arg(items).arg(page + 1)));
                if (page + 1 < pages.size())
                    QVERIFY2(!headings.contains(lines.back()),
                             qPrintable(QStringLiteral("%1 items: page %2 ends with %3")
                                            .arg(items)
                                            .arg(page + 1)
                                            .arg(lines.back())));
            }
        }
        QVERIFY(longest >= 2);
    }

    // The rules every page keeps, on sheets that push a page break to where
    // each is easiest to break: each row's sheets move their later lines
    // down a row at a time over a whole page.
    void everyPageKeepsTheRules_data()
    {
        QTest::addColumn<QList<Character>>("sheets");
        QTest::addColumn<QPageLayout>("layout");
        const auto sweep = [](const std::function<Character(int)> &make, int from, int to) {
            QList<Character> sheets;
            for (int step = from; step <= to; ++step)
                sheets << make(step);
            return sheets;
        };
        QTest::newRow("pages filled to the foot") << sweep(
            [](int items) {
                return withItems(items, items, items, QList<int>{40, 130, 250});
            },
            30, 40) << paper(QPageSize::A4);
        // Pictures stay empty: the picture's band shows nothing.
        QTest::newRow("an empty picture taller than a page")
            << QList<Character>{rolled(QStringLiteral("Ysolde<br><img width=\"10\" height=\"3000\">"))}
            << paper(QPageSize::A4);
        QTest::newRow("a short sheet") << QList<Character>{withItems(2, 2, 2, 40)} << paper(QPageSize::Letter);
        QTest::newRow("a heading followed by an empty section")
            << sweep([](int items) { return withItems(items, 0, 3, 40); }, 40, 110) << paper(QPageSize::A4);
        QTest::newRow("a name of 200 lines") << QList<Character>{rolled(nameOfLines(200))} << paper(QPageSize::A4);
        // The name's first row is one letter of 700 points.
        QTest::newRow("a row taller than a page")
            << QList<Character>{rolled(QStringLiteral("</h2><p style=\"font-size:700pt\">l</p><h2>Ysolde"))}
            << paper(QPageSize::A4);
    }
    void everyPageKeepsTheRules()
    {
        QFETCH(QList<Character>, sheets);
        QFETCH(QPageLayout, layout);
        for (qsizetype sheet = 0; sheet < sheets.size(); ++sheet) {
            const QString broken = brokenPageRule(sheets[sheet], layout);
            QVERIFY2(broken.isEmpty(), qPrintable(QStringLiteral("sheet %1: ").arg(sheet + 1) + broken));
        }
    }

    void aShortSheetFitsOnePage_data()
    {
        QTest::addColumn<QPageLayout>("layout");
        QTest::addColumn<Character>("character");
        for (const auto &[name, layout] :
             {std::pair{"A4", paper(QPageSize::A4)}, std::pair{"Letter", paper(QPageSize::Letter)}}) {
            QTest::addRow("nothing chosen, %s", name) << layout << rolled(QStringLiteral("Ysolde"));
            QTest::addRow("20 items in three lists, %s", name) << layout << withItems(7, 7, 6, 40);
            QTest::addRow("20 items in one list, %s", name) << layout << withItems(0, 0, 20, 40);
        }
    }
    void aShortSheetFitsOnePage()
    {
        QFETCH(QPageLayout, layout);
        QFETCH(Character, character);
        const poppler::File pdf(pdfOf(character, layout));
        QVERIFY(pdf.isReady());
        QCOMPARE(poppler::info(pdf.path()).value(QStringLiteral("Pages")), u"1");
    }

    // Pages as the print dialog chose them, told apart by their text.
    void pagesAsChosen_data()
    {
        QTest::addColumn<QPageRanges>("ranges");
        QTest::addColumn<bool>("lastPageFirst");
        QTest::addColumn<int>("copies");
        QTest::addColumn<bool>("collate");
        QTest::addColumn<QList<int>>("pages");
        const auto range = [](int from, int to) {
            QPageRanges ranges;
            ranges.addRange(from, to);
            return ranges;
        };
        QTest::newRow("all") << QPageRanges() << false << 1 << true << QList<int>{1, 2, 3};
        QTest::newRow("from 2 to 3") << range(2, 3) << false << 1 << true << QList<int>{2, 3};
        QTest::newRow("from 3 to 9") << range(3, 9) << false << 1 << true << QList<int>{3};
        QTest::newRow("last first") << QPageRanges() << true << 1 << true << QList<int>{3, 2, 1};
        QTest::newRow("1 to 2, last first") << range(1, 2) << true << 1 << true << QList<int>{2, 1};
        QTest::newRow("two copies") << QPageRanges() << false << 2 << true << QList<int>{1, 2, 3, 1, 2, 3};
        QTest::newRow("two copies, not collated") << range(2, 3) << false << 2 << false << QList<int>{2, 2, 3, 3};
    }
    void pagesAsChosen()
    {
        QFETCH(QPageRanges, ranges);
        QFETCH(bool, lastPageFirst);
        QFETCH(int, copies);
        QFETCH(bool, collate);
        QFETCH(QList<int>, pages);
        const Character character = withItems(60, 60, 0, 40);
        const poppler::File whole(pdfOf(character, paper(QPageSize::A4)));
        const QStringList wholePages = poppler::pageTexts(whole.path());
        QCOMPARE(wholePages.size(), 3);
        const poppler::File chosen(
            sheetPdf(Sheet(character), paper(QPageSize::A4), creator, {ranges, lastPageFirst, copies, collate})
                .value());
        QStringList expected;
        for (int page : pages)
            expected << wholePages[page - 1];
        QCOMPARE(poppler::pageTexts(chosen.path()), expected);
    }

    void noPageChosenPrintsNothing()
    {
        QPageRanges beyond;
        beyond.addRange(4, 6);
        const Sheet lines(withItems(60, 60, 0, 40));
        QCOMPARE(failureOf([&] { sheetPdf(lines, paper(QPageSize::A4), creator, {beyond}); }),
                 std::optional<QString>("The sheet has only 3 pages"));
        const Sheet onePage(rolled(QStringLiteral("Ysolde")));
        QCOMPARE(failureOf([&] { sheetPdf(onePage, paper(QPageSize::A4), creator, {beyond}); }),
                 std::optional<QString>("The sheet has only 1 page"));
    }

    void titleIsTheNameAsPlainText_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("heading");
        QTest::newRow("plain") << "Ysolde"
                               << "Ysolde"
                               << "Ysolde";
        QTest::newRow("mark-up") << "<b>Ysolde</b> &amp; <i>Ærendil</i>"
                                 << "Ysolde & Ærendil"
                                 << "Ysolde & Ærendil";
        QTest::newRow("a line break") << "Ysolde<br>Ærendil"
                                      << "Ysolde Ærendil"
                                      << "Ysolde\nÆrendil";
        QTest::newRow("empty") << ""
                               << "Character"
                               << "";
        QTest::newRow("only mark-up") << "<b> </b>"
                                      << "Character"
                                      << "";
        // What a browser shows of each: the text after an empty element stays,
        // the contents of a style sheet or a script do not show.
        QTest::newRow("a style sheet's link") << "<link rel=\"stylesheet\" href=\"/x.css\"> Alpha"
                                              << "Alpha"
                                              << "Alpha";
        QTest::newRow("a link in capitals, > in its value") << "Ysolde <LINK TITLE=\"a>b\">Alpha"
                                                            << "Ysolde Alpha"
                                                            << "Ysolde Alpha";
        QTest::newRow("a link closed by itself") << "<link rel=\"icon\" href=\"/x.png\"/>Alpha"
                                                 << "Alpha"
                                                 << "Alpha";
        QTest::newRow("meta") << "<meta charset=\"utf-8\"> Alpha"
                              << "Alpha"
                              << "Alpha";
        QTest::newRow("a picture") << "Ysolde <img src=\"/nonexistent/face.png\"> Alpha"
                                   << "Ysolde Alpha"
                                   << "Ysolde Alpha";
        QTest::newRow("a style") << "<style>h2 { color: red }</style>Alpha"
                                 << "Alpha"
                                 << "Alpha";
        QTest::newRow("a script") << "<script>document.write(\"Beta\")</script>Alpha"
                                  << "Alpha"
                                  << "Alpha";
        QTest::newRow("unclosed tags") << "<b>Ysolde <i>Alpha"
                                       << "Ysolde Alpha"
                                       << "Ysolde Alpha";
        // A browser takes all that follows an unclosed script for the script.
        QTest::newRow("an unclosed script") << "Ysolde<script>Alpha"
                                            << "Ysolde"
                                            << "Ysolde";
    }
    void titleIsTheNameAsPlainText()
    {
        QFETCH(QString, name);
        QFETCH(QString, title);
        QFETCH(QString, heading);
        const poppler::File pdf(pdfOf(rolled(name), paper(QPageSize::A4)));
        QVERIFY(pdf.isReady());
        const QMap<QString, QString> info = poppler::info(pdf.path());
        QCOMPARE(info.value(QStringLiteral("Title")), title);
        QCOMPARE(info.value(QStringLiteral("Creator")), u"Wyrmholt Character Generator 1.0.2.1");
        const QString text = poppler::pageTexts(pdf.path()).front();
        QCOMPARE(text.first(text.indexOf(u"Character Level:")).trimmed(), heading);
    }

    // A picture the name names is not read: its path might be a pipe, which
    // would never give an end, or a picture of any size.
    void theNameReadsNoPicture_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("a picture") << "face.png";
        QTest::newRow("a pipe") << "pipe";
    }
    void theNameReadsNoPicture()
    {
        QFETCH(QString, file);
        QTemporaryDir folder;
        QImage image(400, 400, QImage::Format_RGB32);
        image.fill(Qt::red);
        QVERIFY(image.save(folder.filePath(QStringLiteral("face.png"))));
        QCOMPARE(::mkfifo(QFile::encodeName(folder.filePath(QStringLiteral("pipe"))).constData(), 0600), 0);
        const QString name = QStringLiteral("Ysolde <img src=\"%1\">").arg(folder.filePath(file));
        const poppler::File pdf(pdfOf(rolled(name), paper(QPageSize::A4)));
        QVERIFY(pdf.isReady());
        QCOMPARE(poppler::words(poppler::pageTexts(pdf.path()).front()).front(), u"Ysolde");
        const QString images = poppler::run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf.path()});
        QVERIFY2(!images.contains(QLatin1String(" 400   400 ")), qPrintable(images));
    }
};

QTEST_MAIN(SheetPrintoutTest)
#include "SheetPrintoutTest.moc"
