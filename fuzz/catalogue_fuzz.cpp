// Splits arbitrary file content into catalogue lines and reads every line as
// a proficiency and as an equipment item, checking each result against a
// separate model of the same rule.

#include "catalogue/CatalogueFile.h"
#include "catalogue/CatalogueLine.h"
#include "fuzz/QuotedText.h"
#include "rules/Character.h"
#include "rules/Failure.h"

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
#include <utility>

namespace {

using wyrmholt::CharClass;

void require(bool condition)
{
    if (!condition)
        std::abort();
}

// Every CR LF pair is one line end, and so is each CR or LF left over; a line
// end at the very end of the text adds no entry.
QStringList expectedLines(QByteArrayView bytes)
{
    const QByteArrayView content = bytes.first(std::find(bytes.begin(), bytes.end(), '\0') - bytes.begin());
    QString text = content.isValidUtf8() ? QString::fromUtf8(content) : QString::fromLatin1(content);
    if (text.isEmpty())
        return {};
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    QStringList lines = text.split(u'\n');
    if (text.endsWith(u'\n'))
        lines.removeLast();
    return lines;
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
        require(failure.text()
                == u'\'' + expectedQuote(expectedPriceText) + QStringLiteral("' is not a valid floating point value"));
    }
}

void checkWeaponOrder(const QStringList &lines)
{
    const QStringList sorted = wyrmholt::sortedWeaponCatalogue(lines);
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
