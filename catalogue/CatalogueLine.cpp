#include "catalogue/CatalogueLine.h"

#include "rules/NumberText.h"

namespace wyrmholt {

namespace {

// The letter that marks a class's own group in nonweapon proficiency codes.
QChar classLetter(CharClass charClass)
{
    switch (charClass) {
    case CharClass::Fighter: return u'f';
    case CharClass::Thief: return u't';
    case CharClass::Mage: return u'm';
    case CharClass::Priest: return u'p';
    }
    return u'f';
}

// The price text as a view into the line: a price is read on every offer of
// a random character's, and needs no copy of its own.
QStringView priceTextOf(const QString &line)
{
    const qsizetype open = line.indexOf(u'(');
    const qsizetype close = line.indexOf(u')');
    if (close < 0 || close < open)
        return QStringView();
    return QStringView(line).sliced(open + 1, close - open - 1);
}

} // namespace

QString proficiencyCode(const QString &line)
{
    return line.mid(line.indexOf(u'(') + 1, 2);
}

std::optional<std::int32_t> proficiencyCost(const QString &line, CharClass charClass)
{
    const QString code = proficiencyCode(line);
    if (code.isEmpty() || code[0] < u'0' || code[0] > u'9')
        return std::nullopt;
    const std::int32_t digit = code[0].unicode() - u'0';
    const bool ownGroup = code.size() == 2 && (code[1] == classLetter(charClass) || code[1] == u'a');
    return ownGroup ? digit : digit + 1;
}

QString priceText(const QString &line)
{
    return priceTextOf(line).toString();
}

Decimal price(const QString &line)
{
    return readDecimal(priceTextOf(line));
}

} // namespace wyrmholt
