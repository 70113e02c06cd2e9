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

#include "support/NumberFailureTexts.h"

#include <QByteArrayView>
#include <QCollator>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cmath>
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

// The lines of the content as bytes, read one byte at a time: a line ends at
// a line feed, at a carriage return, or at a carriage return followed by a
// line feed; a line end at the very end adds no entry. Written as a state
// machine, unlike the splitting it checks.
std::vector<std::string> splitIntoLines(QByteArrayView bytes)
{
    enum class State { LineStart, InLine, AfterCarriageReturn };
    State state = State::LineStart;
    std::vector<std::string> lines;
    std::string line;
    for (const char byte : bytes) {
        if (state == State::AfterCarriageReturn) {
            state = State::LineStart;
            if (byte == '\n')
                continue;
        }
        if (byte == '\r' || byte == '\n') {
            lines.push_back(std::exchange(line, {}));
            state = byte == '\r' ? State::AfterCarriageReturn : State::LineStart;
        } else {
            line += byte;
            state = State::InLine;
        }
    }
    if (state == State::InLine)
        lines.push_back(line);
    return lines;
}

// Valid UTF-8 to UTF-16, by the bit patterns of the encoding; every byte
// order mark is kept.
QString fromValidUtf8(const std::string &bytes)
{
    QString text;
    for (std::size_t i = 0; i < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t point = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length; ++k)
            point = point << 6 | (static_cast<unsigned char>(bytes[i + k]) & 0x3F);
        i += static_cast<std::size_t>(length);
        if (point >= 0x10000) {
            text += QChar(QChar::highSurrogate(point));
            text += QChar(QChar::lowSurrogate(point));
        } else {
            text += QChar(static_cast<char16_t>(point));
        }
    }
    return text;
}

QString fromLatin1(const std::string &bytes)
{
    QString text;
    for (const char byte : bytes)
        text += QChar(static_cast<char16_t>(static_cast<unsigned char>(byte)));
    return text;
}

// Nothing after a zero byte counts. The content before it is one encoding:
// UTF-8 when all of it is valid UTF-8, whose leading byte order mark is then
// dropped, else Latin-1.
QStringList expectedLines(QByteArrayView bytes)
{
    QByteArrayView content = bytes.first(std::find(bytes.begin(), bytes.end(), '\0') - bytes.begin());
    const bool utf8 = content.isValidUtf8();
    if (utf8 && content.startsWith("\xef\xbb\xbf"))
        content = content.sliced(3);
    QStringList decoded;
    for (const std::string &line : splitIntoLines(content))
        decoded.append(utf8 ? fromValidUtf8(line) : fromLatin1(line));
    return decoded;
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
    const QString expectedCode = open < 0 ? line.left(2) : line.mid(open + 1, 2);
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

void checkEquipment(const QString &line)
{
    const qsizetype open = line.indexOf(u'(');
    const qsizetype close = line.indexOf(u')');
    const QString expectedPriceText = close < 0 || close < open ? QString() : line.mid(open + 1, close - open - 1);
    require(wyrmholt::priceText(line) == expectedPriceText);

    try {
        require(std::isfinite(wyrmholt::price(line)));
    } catch (const wyrmholt::Failure &failure) {
        require(failure.text() == decimalFailure(expectedPriceText));
    }
}

void checkWeaponOrder(const QStringList &lines)
{
    const QStringList sorted = wyrmholt::WeaponSelection::sortedCatalogue(lines);
    QStringList sameLines = sorted;
    QStringList fileLines = lines;
    std::sort(sameLines.begin(), sameLines.end());
    std::sort(fileLines.begin(), fileLines.end());
    require(sameLines == fileLines);

    QCollator collator{QLocale()};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    for (qsizetype i = 1; i < sorted.size(); ++i)
        require(collator.compare(sorted[i - 1], sorted[i]) <= 0);
}

} // namespace

// Prices and the weapon order follow the locale; fix it so that a finding
// does not depend on the environment the fuzzer was started in.
extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    QLocale::setDefault(QLocale::c());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView bytes(data, static_cast<qsizetype>(size));
    const QStringList lines = wyrmholt::catalogueLines(bytes);
    require(lines == expectedLines(bytes));
    for (const QString &line : lines) {
        checkProficiency(line);
        checkEquipment(line);
    }
    checkWeaponOrder(lines);
    return 0;
}
