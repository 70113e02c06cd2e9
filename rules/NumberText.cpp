#include "rules/NumberText.h"

#include "rules/Failure.h"

#include <QLocale>
#include <QStringView>
#include <algorithm>
#include <charconv>
#include <optional>
#include <string>

namespace wyrmholt {

namespace {

// Only ASCII digits: QChar::isDigit would also take the digits of other scripts.
bool isDecimalDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

int hexValue(QChar c)
{
    const char16_t u = c.unicode();
    if (isDecimalDigit(c))
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

QString integerFailureText(const QString &text)
{
    return QStringLiteral("'%1' is not a valid integer value").arg(quotedInFailure(text));
}

QString decimalFailureText(const QString &text)
{
    return QStringLiteral("'%1' is not a valid floating point value").arg(quotedInFailure(text));
}

bool isSign(QChar c)
{
    return c == u'+' || c == u'-';
}

// The default locale's decimal separator, as last looked up.
QString &decimalSeparator()
{
    static QString separator = QLocale().decimalPoint();
    return separator;
}

// Whether a double would hold the value as other than infinity, or zero for
// a value that is not: what the program's reading has always refused. A value
// whose first digit stands between 1E-307 and 1E307 always fits; the rest is
// left to the standard library's reading.
bool fitsInDouble(const Decimal &value)
{
    const std::int64_t leading = value.leadingExponent();
    if (value.isZero() || (leading >= -307 && leading <= 307))
        return true;
    const std::string &digits = value.significantDigits();
    const std::string plain = digits + 'e' + std::to_string(leading - std::int64_t(digits.size()) + 1);
    double asDouble = 0;
    const auto [stop, error] = std::from_chars(plain.data(), plain.data() + plain.size(), asDouble);
    return error == std::errc() && stop == plain.data() + plain.size();
}

// Walks the text once, keeping the digits of the mantissa, how many of them
// follow the separator, and the exponent.
class DecimalScanner {
public:
    explicit DecimalScanner(QStringView text) : m_text(text), m_separator(decimalSeparator()) {}

    // The value, or none when the text does not follow the grammar.
    std::optional<Decimal> scan()
    {
        skipSpaces();
        bool negative = false;
        if (atSign())
            negative = m_text[m_pos++] == u'-';
        if (!scanMantissa())
            return std::nullopt;
        std::int64_t exponent = 0;
        if (m_pos < m_text.size() && (m_text[m_pos] == u'E' || m_text[m_pos] == u'e') && !scanExponent(exponent))
            return std::nullopt;
        skipSpaces();
        if (m_pos != m_text.size())
            return std::nullopt;
        return Decimal(negative, m_digits, exponent - m_fractionDigits);
    }

private:
    // Beyond any exponent that digits could bring back into range: a text
    // holds far fewer of them.
    static constexpr std::int64_t exponentLimit = std::int64_t(1) << 56;

    bool atSign() const { return m_pos < m_text.size() && isSign(m_text[m_pos]); }

    void skipSpaces()
    {
        while (m_pos < m_text.size() && m_text[m_pos] == u' ')
            ++m_pos;
    }

    qsizetype scanDigits()
    {
        const qsizetype start = m_pos;
        while (m_pos < m_text.size() && isDecimalDigit(m_text[m_pos]))
            m_digits += static_cast<char>(m_text[m_pos++].unicode());
        return m_pos - start;
    }

    qsizetype separatorLengthHere() const
    {
        const QStringView rest = m_text.sliced(m_pos);
        if (rest.startsWith(u'.'))
            return 1;
        if (rest.startsWith(m_separator))
            return m_separator.size();
        return 0;
    }

    bool scanMantissa()
    {
        bool digits = scanDigits() > 0;
        if (const qsizetype length = separatorLengthHere()) {
            m_pos += length;
            m_fractionDigits = scanDigits();
            digits = digits || m_fractionDigits > 0;
        }
        return digits;
    }

    // The exponent's digits are counted up to a bound that keeps every sum
    // with it exact.
    bool scanExponent(std::int64_t &exponent)
    {
        ++m_pos;
        bool negative = false;
        if (atSign())
            negative = m_text[m_pos++] == u'-';
        const qsizetype start = m_pos;
        std::int64_t magnitude = 0;
        for (; m_pos < m_text.size() && isDecimalDigit(m_text[m_pos]); ++m_pos)
            magnitude = std::min(magnitude * 10 + (m_text[m_pos].unicode() - u'0'), exponentLimit);
        exponent = negative ? -magnitude : magnitude;
        return m_pos > start;
    }

    QStringView m_text;
    const QString &m_separator;
    qsizetype m_pos = 0;
    std::string m_digits;
    qsizetype m_fractionDigits = 0;
};

} // namespace

std::int32_t readInteger(const QString &text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text[i] == u' ')
        ++i;
    if (i == n)
        throw Failure(integerFailureText(text));

    if (text[i] == u'$') {
        ++i;
        if (i == n)
            throw Failure(integerFailureText(text));
        std::uint64_t value = 0;
        for (; i < n; ++i) {
            const int digit = hexValue(text[i]);
            if (digit < 0)
                throw Failure(integerFailureText(text));
            value = value * 16 + static_cast<std::uint64_t>(digit);
            if (value > 0xFFFFFFFFull)
                throw Failure(integerFailureText(text));
        }
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
    }

    bool negative = false;
    if (text[i] == u'+' || text[i] == u'-') {
        negative = text[i] == u'-';
        ++i;
    }
    if (i == n)
        throw Failure(integerFailureText(text));
    const std::uint64_t limit = negative ? 2147483648ull : 2147483647ull;
    std::uint64_t magnitude = 0;
    for (; i < n; ++i) {
        if (!isDecimalDigit(text[i]))
            throw Failure(integerFailureText(text));
        magnitude = magnitude * 10 + static_cast<std::uint64_t>(text[i].unicode() - u'0');
        if (magnitude > limit)
            throw Failure(integerFailureText(text));
    }
    const auto asBits = static_cast<std::uint32_t>(magnitude);
    return static_cast<std::int32_t>(negative ? 0u - asBits : asBits);
}

Decimal readDecimal(QStringView text)
{
    const std::optional<Decimal> value = DecimalScanner(text).scan();
    if (!value || !fitsInDouble(*value))
        throw Failure(decimalFailureText(text.toString()));
    return *value;
}

QString writeDecimal(const Decimal &value)
{
    if (value.isZero())
        return QStringLiteral("0");

    const Decimal rounded = value.roundedToSignificantDigits(15);
    const QString sign = rounded.isNegative() ? QStringLiteral("-") : QString();
    const QString &separator = decimalSeparator();
    const QString digits = QString::fromLatin1(rounded.significantDigits());
    const std::int64_t exponent = rounded.leadingExponent();

    if (exponent < -4 || exponent >= 15) {
        const QString fraction = digits.sliced(1);
        return sign + digits.first(1) + (fraction.isEmpty() ? QString() : separator + fraction) + u'E'
            + QString::number(exponent);
    }
    if (exponent < 0)
        return sign + u'0' + separator + QString(-exponent - 1, u'0') + digits;
    const qsizetype integerDigits = exponent + 1;
    if (digits.size() <= integerDigits)
        return sign + digits + QString(integerDigits - digits.size(), u'0');
    return sign + digits.first(integerDigits) + separator + digits.sliced(integerDigits);
}

void setDefaultLocale(const QLocale &locale)
{
    QLocale::setDefault(locale);
    decimalSeparator() = locale.decimalPoint();
}

} // namespace wyrmholt
