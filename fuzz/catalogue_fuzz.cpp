// Splits arbitrary file content into catalogue lines and reads every line as
// a proficiency and as an equipment item, checking each result against a
// separate model of the same rule: a split into other lines, a lost or
// changed character, a wrong code, cost or price is a finding, not only a
// crash.

#include "catalogue/CatalogueFile.h"
#include "catalogue/CatalogueLine.h"
#include "catalogue/WeaponSelection.h"
#include "rules/Character.h"
#include "rules/Failure.h"
#include "rules/NumberText.h"

#include "support/NumberFailureTexts.h"

#include <QByteArrayView>
#include <QCollator>
#include <QHash>
#include <QLocale>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using wyrmholt::CharClass;

void require(bool condition)
{
    if (!condition)
        std::abort();
}

// Gives each line of the content, as bytes, to `take`, reading one byte at a
// time: a line ends at a line feed, at a carriage return, or at a carriage
// return followed by a line feed; a line end at the very end adds no line.
// Written as a state machine, unlike the splitting it checks.
template <typename Take>
void forEachLine(QByteArrayView bytes, Take &&take)
{
    enum class State { LineStart, InLine, AfterCarriageReturn };
    State state = State::LineStart;
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char byte = bytes[i];
        if (state == State::AfterCarriageReturn) {
            state = State::LineStart;
            lineStart = i;
            if (byte == '\n') {
                lineStart = i + 1;
                continue;
            }
        }
        if (byte == '\r' || byte == '\n') {
            take(bytes.sliced(lineStart, i - lineStart));
            state = byte == '\r' ? State::AfterCarriageReturn : State::LineStart;
            lineStart = i + 1;
        } else {
            state = State::InLine;
        }
    }
    if (state == State::InLine)
        take(bytes.sliced(lineStart));
}

// Valid UTF-8 to UTF-16, by the bit patterns of the encoding; every byte
// order mark is kept. The text's room is kept from one line to the next.
void decodeValidUtf8(QByteArrayView bytes, std::u16string &text)
{
    text.clear();
    for (qsizetype i = 0; i < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t point = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length; ++k)
            point = point << 6 | (static_cast<unsigned char>(bytes[i + k]) & 0x3F);
        i += length;
        if (point >= 0x10000) {
            text += QChar::highSurrogate(point);
            text += QChar::lowSurrogate(point);
        } else {
            text += static_cast<char16_t>(point);
        }
    }
}

void decodeLatin1(QByteArrayView bytes, std::u16string &text)
{
    text.clear();
    for (const char byte : bytes)
        text += static_cast<char16_t>(static_cast<unsigned char>(byte));
}

// Nothing after a zero byte counts. The content before it is one encoding:
// UTF-8 when all of it is valid UTF-8, whose leading byte order mark is then
// dropped, else Latin-1.
void checkLines(const QStringList &lines, QByteArrayView bytes)
{
    QByteArrayView content = bytes.first(std::find(bytes.begin(), bytes.end(), '\0') - bytes.begin());
    const bool utf8 = content.isValidUtf8();
    if (utf8 && content.startsWith("\xef\xbb\xbf"))
        content = content.sliced(3);
    qsizetype count = 0;
    std::u16string expected;
    forEachLine(content, [&](QByteArrayView line) {
        require(count < lines.size());
        if (utf8)
            decodeValidUtf8(line, expected);
        else
            decodeLatin1(line, expected);
        require(lines[count] == QStringView(expected));
        ++count;
    });
    require(count == lines.size());
}

constexpr std::pair<CharClass, char16_t> classLetters[] = {
    {CharClass::Fighter, u'f'},
    {CharClass::Thief, u't'},
    {CharClass::Mage, u'm'},
    {CharClass::Priest, u'p'},
};

void checkProficiency(const QString &line)
{
    const qsizetype open = line.indexOf(u'(');
    const QStringView expectedCode = open < 0 ? QStringView(line).left(2) : QStringView(line).mid(open + 1, 2);
    const QString code = wyrmholt::proficiencyCode(line);
    require(code == expectedCode);

    const bool hasCostDigit = !code.isEmpty() && code[0] >= u'0' && code[0] <= u'9';
    for (const auto &[charClass, letter] : classLetters) {
        const std::optional<std::int32_t> cost = wyrmholt::proficiencyCost(line, charClass);
        require(cost.has_value() == hasCostDigit);
        if (!cost)
            continue;
        const bool ownGroup = code.size() == 2 && (code[1] == letter || code[1] == u'a');
        require(*cost == code[0].unicode() - u'0' + (ownGroup ? 0 : 1));
    }
}

// A line's price is the reading of its price text alone, so each price text
// of an input is read once: most lines of an input share one (the empty text
// of a line without parentheses), and every failed reading throws.
void checkEquipment(const QString &line, QSet<QStringView> &readPriceTexts)
{
    const qsizetype open = line.indexOf(u'(');
    const qsizetype close = line.indexOf(u')');
    const QStringView expectedPriceText =
        close < 0 || close < open ? QStringView() : QStringView(line).mid(open + 1, close - open - 1);
    require(wyrmholt::priceText(line) == expectedPriceText);

    if (readPriceTexts.contains(expectedPriceText))
        return;
    readPriceTexts.insert(expectedPriceText);
    try {
        require(wyrmholt::price(line) == wyrmholt::readDecimal(expectedPriceText.toString()));
    } catch (const wyrmholt::Failure &failure) {
        require(failure.text() == decimalFailure(expectedPriceText.toString()));
    }
}

// Where the lines of an input stand: the first place of each distinct text,
// and the places of each text in file order, taken one at a time. Lines of
// the same text cannot be told apart, so the k-th of them to come out of a
// sort takes the k-th place in the file that has that text.
class LinePlaces {
public:
    explicit LinePlaces(const QStringList &lines) : m_nextSame(std::size_t(lines.size()), -1)
    {
        m_ofText.reserve(lines.size());
        for (qsizetype place = 0; place < lines.size(); ++place) {
            Chain &chain = m_ofText[lines[place]];
            if (chain.next < 0) {
                chain.next = place;
                m_firstPlaces.push_back(place);
            } else {
                m_nextSame[std::size_t(chain.last)] = place;
            }
            chain.last = place;
        }
    }

    const std::vector<qsizetype> &firstPlaces() const { return m_firstPlaces; }

    // The first place with this text not yet taken, or -1 when none is left.
    qsizetype take(QStringView text)
    {
        const auto found = m_ofText.find(text);
        if (found == m_ofText.end() || found->next < 0)
            return -1;
        return std::exchange(found->next, m_nextSame[std::size_t(found->next)]);
    }

private:
    struct Chain {
        qsizetype next = -1;
        qsizetype last = -1;
    };
    QHash<QStringView, Chain> m_ofText;
    std::vector<qsizetype> m_nextSame;
    std::vector<qsizetype> m_firstPlaces;
};

// Made once, in the locale that LLVMFuzzerInitialize fixes.
const QCollator &caseInsensitiveCollator()
{
    static const QCollator collator = [] {
        QCollator made{QLocale()};
        made.setCaseSensitivity(Qt::CaseInsensitive);
        return made;
    }();
    return collator;
}

// The lines in the collator's order, ignoring case, those that compare equal
// in file order, judged by Qt's collator rather than the comparison the
// program sorts with: each line of the result takes a place of the file with
// its text, none twice, and follows its neighbour before it, or equals it and
// comes from a later place. As the collator orders all texts in one total
// preorder, only the stable sort of the file passes.
void checkWeaponOrder(const QStringList &lines, LinePlaces &places)
{
    const QStringList sorted = wyrmholt::WeaponSelection::sortedCatalogue(lines);
    require(sorted.size() == lines.size());
    const QCollator &collator = caseInsensitiveCollator();
    qsizetype previousPlace = -1;
    for (qsizetype i = 0; i < sorted.size(); ++i) {
        const qsizetype place = places.take(sorted[i]);
        require(place >= 0);
        if (i > 0) {
            const int order = collator.compare(sorted[i - 1], sorted[i]);
            require(order < 0 || (order == 0 && previousPlace < place));
        }
        previousPlace = place;
    }
}

} // namespace

// Prices and the weapon order follow the locale; fix it so that a finding
// does not depend on the environment the fuzzer was started in.
extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    wyrmholt::setDefaultLocale(QLocale::c());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView bytes(data, static_cast<qsizetype>(size));
    const QStringList lines = wyrmholt::catalogueLines(bytes);
    checkLines(lines, bytes);
    // What is checked of a line depends on that line alone, and the lines of
    // an input repeat a lot: each distinct text is checked once.
    LinePlaces places(lines);
    QSet<QStringView> readPriceTexts;
    for (const qsizetype place : places.firstPlaces()) {
        checkProficiency(lines[place]);
        checkEquipment(lines[place], readPriceTexts);
    }
    checkWeaponOrder(lines, places);
    return 0;
}
