// Reads arbitrary text as a decimal number, checking acceptance against a
// separate model of the grammar and the C library's strtod, and the exact
// value against a model of its own: whole numbers in limbs of nine digits
// times a power of ten. Every value read is written as money and must read
// back as that value rounded to 15 significant digits, a half away from
// zero. An input with a line feed is also a purse and a price (before and
// after it): their sum and difference, and a purchase through the rule that
// ">>" runs, must give what the model gives. Each input runs under a locale
// with a decimal point and under one with a decimal comma.

#include "catalogue/EquipmentPurchase.h"
#include "rules/Failure.h"
#include "rules/NumberText.h"

#include "support/NumberFailureTexts.h"

#include <QLocale>
#include <QString>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The text in the plain form strtod reads in the "C" locale, when it follows
// the grammar of a price: spaces, a sign, digits with at most one separator
// and at least one digit, an exponent with at least one digit, spaces.
class PlainForm {
public:
    PlainForm(const QString &text, const QString &separator) : m_text(text), m_separator(separator) {}

    std::optional<std::string> read()
    {
        skipSpaces();
        if (next(u'+') || next(u'-'))
            m_plain += static_cast<char>(m_text[m_pos - 1].unicode());
        bool mantissaDigits = digits();
        if (next(u'.') || nextSeparator()) {
            m_plain += '.';
            mantissaDigits = digits() || mantissaDigits;
        }
        if (!mantissaDigits)
            return std::nullopt;
        if (next(u'E') || next(u'e')) {
            m_plain += 'e';
            if (next(u'+') || next(u'-'))
                m_plain += static_cast<char>(m_text[m_pos - 1].unicode());
            if (!digits())
                return std::nullopt;
        }
        skipSpaces();
        if (m_pos != m_text.size())
            return std::nullopt;
        return m_plain;
    }

private:
    bool next(char16_t c)
    {
        if (m_pos == m_text.size() || m_text[m_pos] != c)
            return false;
        ++m_pos;
        return true;
    }

    bool nextSeparator()
    {
        if (!QStringView(m_text).sliced(m_pos).startsWith(m_separator))
            return false;
        m_pos += m_separator.size();
        return true;
    }

    void skipSpaces()
    {
        while (next(u' ')) {}
    }

    bool digits()
    {
        const qsizetype start = m_pos;
        for (; m_pos < m_text.size() && isAsciiDigit(m_text[m_pos]); ++m_pos)
            m_plain += static_cast<char>(m_text[m_pos].unicode());
        return m_pos > start;
    }

    const QString &m_text;
    const QString &m_separator;
    qsizetype m_pos = 0;
    std::string m_plain;
};

bool mantissaIsZero(const std::string &plain)
{
    for (const char c : plain) {
        if (c == 'e')
            return true;
        if (c >= '1' && c <= '9')
            return false;
    }
    return true;
}

bool allDigits(const QString &text)
{
    return std::all_of(text.begin(), text.end(), isAsciiDigit);
}

// The shortest general form: no thousands separators, no trailing zeros in a
// fraction, at most 15 significant digits, fixed notation from 0.0001 to below
// 1E15 and otherwise one digit before the separator and "E" with an exponent
// that has neither "+" nor leading zeros.
void checkWrittenForm(bool zero, const QString &written, const QString &separator)
{
    require(zero == (written == u"0"));
    if (zero)
        return;
    const QString text = written.startsWith(u'-') ? written.sliced(1) : written;
    const qsizetype e = text.indexOf(u'E');
    const QString mantissa = e < 0 ? text : text.first(e);
    const qsizetype point = mantissa.indexOf(separator);
    const QString whole = point < 0 ? mantissa : mantissa.first(point);
    const QString fraction = point < 0 ? QString() : mantissa.sliced(point + separator.size());

    require(!whole.isEmpty() && allDigits(whole) && allDigits(fraction));
    require(point < 0 || (!fraction.isEmpty() && !fraction.endsWith(u'0')));

    if (e >= 0) {
        require(whole.size() == 1 && whole != u"0" && 1 + fraction.size() <= 15);
        const QString exponent = text.sliced(e + 1);
        const QString exponentDigits = exponent.startsWith(u'-') ? exponent.sliced(1) : exponent;
        require(!exponentDigits.isEmpty() && allDigits(exponentDigits) && !exponentDigits.startsWith(u'0'));
        const int exponentValue = exponent.toInt();
        require(exponentValue < -4 || exponentValue >= 15);
    } else if (whole == u"0") {
        const auto firstSignificant = std::find_if(fraction.begin(), fraction.end(), [](QChar c) { return c != u'0'; });
        require(firstSignificant != fraction.end() && firstSignificant - fraction.begin() <= 3);
        require(fraction.end() - firstSignificant <= 15);
    } else {
        require(!whole.startsWith(u'0') && whole.size() + fraction.size() <= 15);
    }
}

// A whole number in limbs of nine decimal digits, the lowest first; no limbs
// for zero.
class Whole {
public:
    static Whole fromDigits(const std::string &digits)
    {
        Whole whole;
        for (std::size_t end = digits.size(); end > 0;) {
            const std::size_t begin = end >= 9 ? end - 9 : 0;
            whole.m_limbs.push_back(std::uint32_t(std::stoul(digits.substr(begin, end - begin))));
            end = begin;
        }
        whole.trim();
        return whole;
    }

    bool isZero() const { return m_limbs.empty(); }

    std::string digits() const
    {
        if (isZero())
            return "0";
        std::string text = std::to_string(m_limbs.back());
        for (std::size_t i = m_limbs.size() - 1; i-- > 0;) {
            const std::string limb = std::to_string(m_limbs[i]);
            text += std::string(9 - limb.size(), '0') + limb;
        }
        return text;
    }

    Whole timesPowerOfTen(std::int64_t power) const
    {
        Whole result;
        if (isZero())
            return result;
        result.m_limbs.assign(std::size_t(power / 9), 0);
        result.m_limbs.insert(result.m_limbs.end(), m_limbs.begin(), m_limbs.end());
        std::uint64_t factor = 1;
        for (std::int64_t i = 0; i < power % 9; ++i)
            factor *= 10;
        std::uint64_t carry = 0;
        for (std::uint32_t &limb : result.m_limbs) {
            const std::uint64_t product = limb * factor + carry;
            limb = std::uint32_t(product % base);
            carry = product / base;
        }
        if (carry > 0)
            result.m_limbs.push_back(std::uint32_t(carry));
        return result;
    }

    friend int compare(const Whole &a, const Whole &b)
    {
        if (a.m_limbs.size() != b.m_limbs.size())
            return a.m_limbs.size() < b.m_limbs.size() ? -1 : 1;
        for (std::size_t i = a.m_limbs.size(); i-- > 0;)
            if (a.m_limbs[i] != b.m_limbs[i])
                return a.m_limbs[i] < b.m_limbs[i] ? -1 : 1;
        return 0;
    }

    friend Whole operator+(const Whole &a, const Whole &b)
    {
        Whole sum;
        std::uint64_t carry = 0;
        for (std::size_t i = 0; i < std::max(a.m_limbs.size(), b.m_limbs.size()) || carry > 0; ++i) {
            const std::uint64_t total = a.limb(i) + b.limb(i) + carry;
            sum.m_limbs.push_back(std::uint32_t(total % base));
            carry = total / base;
        }
        sum.trim();
        return sum;
    }

    // a - b for a >= b.
    friend Whole operator-(const Whole &a, const Whole &b)
    {
        Whole difference;
        std::int64_t borrow = 0;
        for (std::size_t i = 0; i < a.m_limbs.size(); ++i) {
            std::int64_t limb = std::int64_t(a.limb(i)) - std::int64_t(b.limb(i)) - borrow;
            borrow = limb < 0;
            difference.m_limbs.push_back(std::uint32_t(limb + borrow * std::int64_t(base)));
        }
        difference.trim();
        return difference;
    }

private:
    static constexpr std::uint64_t base = 1'000'000'000;

    std::uint64_t limb(std::size_t i) const { return i < m_limbs.size() ? m_limbs[i] : 0; }

    void trim()
    {
        while (!m_limbs.empty() && m_limbs.back() == 0)
            m_limbs.pop_back();
    }

    std::vector<std::uint32_t> m_limbs;
};

// The model's exact value: a whole number times ten to `scale`, kept with as
// large a scale as it can have, so that equal values are equal members.
struct Exact {
    bool negative = false;
    Whole whole;
    std::int64_t scale = 0;

    static Exact of(bool negative, std::string digits, std::int64_t scale)
    {
        const std::size_t last = digits.find_last_not_of('0');
        if (last == std::string::npos)
            return {};
        scale += std::int64_t(digits.size() - 1 - last);
        digits.erase(last + 1);
        return {negative, Whole::fromDigits(digits), scale};
    }

    // The plain form PlainForm makes: a sign, digits, ".", digits, "e", a
    // sign and digits.
    static Exact ofPlain(const std::string &plain)
    {
        std::size_t pos = 0;
        const bool negative = plain[pos] == '-';
        pos += plain[pos] == '-' || plain[pos] == '+';
        std::string digits;
        std::int64_t fractionDigits = 0;
        bool inFraction = false;
        for (; pos < plain.size() && plain[pos] != 'e'; ++pos) {
            if (plain[pos] == '.') {
                inFraction = true;
                continue;
            }
            digits += plain[pos];
            fractionDigits += inFraction;
        }
        std::int64_t exponent = 0;
        if (pos < plain.size()) {
            ++pos;
            const bool negativeExponent = plain[pos] == '-';
            pos += plain[pos] == '-' || plain[pos] == '+';
            for (; pos < plain.size(); ++pos)
                exponent = std::min<std::int64_t>(exponent * 10 + (plain[pos] - '0'), 1'000'000'000'000);
            exponent = negativeExponent ? -exponent : exponent;
        }
        return of(negative, digits, exponent - fractionDigits);
    }

    static Exact ofProgram(const wyrmholt::Decimal &value)
    {
        const std::string &digits = value.significantDigits();
        return of(value.isNegative(), digits, value.leadingExponent() - std::int64_t(digits.size()) + 1);
    }

    // Rounded to 15 significant digits, a half away from zero.
    Exact rounded() const
    {
        const std::string digits = whole.digits();
        if (whole.isZero() || digits.size() <= 15)
            return *this;
        Whole kept = Whole::fromDigits(digits.substr(0, 15));
        if (digits[15] >= '5')
            kept = kept + Whole::fromDigits("1");
        return of(negative, kept.digits(), scale + std::int64_t(digits.size()) - 15);
    }

    friend bool operator==(const Exact &a, const Exact &b)
    {
        return a.negative == b.negative && compare(a.whole, b.whole) == 0 && a.scale == b.scale;
    }

    // Both wholes at the smaller scale.
    friend std::pair<Whole, Whole> aligned(const Exact &a, const Exact &b)
    {
        const std::int64_t scale = std::min(a.scale, b.scale);
        return {a.whole.timesPowerOfTen(a.scale - scale), b.whole.timesPowerOfTen(b.scale - scale)};
    }

    friend int compare(const Exact &a, const Exact &b)
    {
        const int sign = a.whole.isZero() ? 0 : a.negative ? -1 : 1;
        const int otherSign = b.whole.isZero() ? 0 : b.negative ? -1 : 1;
        if (sign != otherSign || sign == 0)
            return sign < otherSign ? -1 : sign > otherSign ? 1 : 0;
        const auto [x, y] = aligned(a, b);
        return sign * compare(x, y);
    }

    friend Exact operator+(const Exact &a, const Exact &b)
    {
        const std::int64_t scale = std::min(a.scale, b.scale);
        const auto [x, y] = aligned(a, b);
        if (a.negative == b.negative)
            return of(a.negative, (x + y).digits(), scale);
        if (compare(x, y) >= 0)
            return of(a.negative, (x - y).digits(), scale);
        return of(b.negative, (y - x).digits(), scale);
    }

    Exact operator-() const { return whole.isZero() ? *this : Exact{!negative, whole, scale}; }
};

// The text the program wrote reads back, by the model, as the model's value
// rounded.
void checkWritten(const QString &written, const Exact &value, const QString &separator)
{
    const std::optional<std::string> plain = PlainForm(written, separator).read();
    require(plain.has_value());
    const Exact shown = Exact::ofPlain(*plain);
    require(shown == value.rounded());
    checkWrittenForm(shown.whole.isZero(), written, separator);
}

// The value the program read, or none when it refused the text.
std::optional<Exact> checkReading(const QString &text, const QString &separator)
{
    const std::optional<std::string> plain = PlainForm(text, separator).read();
    const double asDouble = plain ? std::strtod(plain->c_str(), nullptr) : 0;
    const bool beyondDouble = plain && (std::isinf(asDouble) || (asDouble == 0 && !mantissaIsZero(*plain)));

    try {
        const wyrmholt::Decimal value = wyrmholt::readDecimal(text);
        require(plain.has_value() && !beyondDouble);
        const Exact exact = Exact::ofPlain(*plain);
        require(Exact::ofProgram(value) == exact);
        checkWritten(wyrmholt::writeDecimal(value), exact, separator);
        return exact;
    } catch (const wyrmholt::Failure &failure) {
        require(!plain || beyondDouble);
        require(failure.text() == decimalFailure(text));
    }
    return std::nullopt;
}

// A purse and a price: their sum and difference as the program works them,
// and a purchase through the rule.
void checkPurchase(const QString &money, const QString &priceText, const QString &separator)
{
    const std::optional<Exact> purse = checkReading(money, separator);
    const std::optional<Exact> price = checkReading(priceText, separator);
    if (!purse || !price)
        return;
    const wyrmholt::Decimal programPurse = wyrmholt::readDecimal(money);
    const wyrmholt::Decimal programPrice = wyrmholt::readDecimal(priceText);
    require(Exact::ofProgram(programPurse + programPrice) == *purse + *price);
    require(Exact::ofProgram(programPurse - programPrice) == *purse + -*price);
    require((programPurse < programPrice) == (compare(*purse, *price) < 0));
    require((programPurse == programPrice) == (compare(*purse, *price) == 0));

    // The price text is what stands between the line's first "(" and first ")".
    if (priceText.contains(u')'))
        return;
    const QString line = QStringLiteral("Item (") + priceText + u')';
    wyrmholt::Character character;
    character.money = money;
    wyrmholt::EquipmentPurchase::buy(character, line);
    const bool affordable =
        compare(*purse, Exact()) > 0 && compare(*price, Exact()) >= 0 && compare(*purse, *price) >= 0;
    require(character.equipmentChosen == (affordable ? QStringList{line} : QStringList()));
    if (affordable)
        checkWritten(character.money, *purse + -*price, separator);
    else
        require(character.money == money);
}

void checkUnderLocale(const QLocale &locale, const QString &text)
{
    wyrmholt::setDefaultLocale(locale);
    const QString separator = locale.decimalPoint();
    checkReading(text, separator);
    if (const qsizetype lineFeed = text.indexOf(u'\n'); lineFeed >= 0)
        checkPurchase(text.first(lineFeed), text.sliced(lineFeed + 1), separator);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const auto *bytes = reinterpret_cast<const char *>(data);
    const auto length = static_cast<qsizetype>(size);
    const QString utf8 = QString::fromUtf8(bytes, length);
    const QString latin1 = QString::fromLatin1(bytes, length);

    static const QLocale decimalPoint = QLocale::c();
    static const QLocale decimalComma(QLocale::German, QLocale::Germany);
    for (const QLocale &locale : {decimalPoint, decimalComma}) {
        checkUnderLocale(locale, utf8);
        checkUnderLocale(locale, latin1);
    }
    return 0;
}
