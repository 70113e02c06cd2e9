#include "rules/NumberText.h"

#include "rules/Failure.h"

#include <QLocale>
#include <QStringView>
#include <charconv>
#include <string>
#include <string_view>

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

// Walks the text once and builds the plain form that std::from_chars reads;
// strtod would follow the C library's locale, which Qt sets from the user's.
class DecimalScanner {
public:
    explicit DecimalScanner(QStringView text) : m_text(text), m_separator(QLocale().decimalPoint()) {}

    // The plain ASCII form of the number, or an empty string when the text
    // does not follow the grammar.
    std::string scan()
    {
        skipSpaces();
        if (atSign()) {
            if (m_text[m_pos] == u'-')
                m_plain += '-';
            ++m_pos;
        }
        if (!scanMantissa())
            return {};
        if (m_pos < m_text.size() && (m_text[m_pos] == u'E' || m_text[m_pos] == u'e') && !scanExponent())
            return {};
        skipSpaces();
        return m_pos == m_text.size() ? m_plain : std::string();
    }

private:
    bool atSign() const { return m_pos < m_text.size() && isSign(m_text[m_pos]); }

    void skipSpaces()
    {
        while (m_pos < m_text.size() && m_text[m_pos] == u' ')
            ++m_pos;
    }

    bool scanDigits()
    {
        const qsizetype start = m_pos;
        while (m_pos < m_text.size() && isDecimalDigit(m_text[m_pos]))
            m_plain += static_cast<char>(m_text[m_pos++].unicode());
        return m_pos > start;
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
        bool digits = scanDigits();
        if (const qsizetype length = separatorLengthHere()) {
            m_plain += '.';
            m_pos += length;
            digits = scanDigits() || digits;
        }
        return digits;
    }

    bool scanExponent()
    {
        m_plain += 'e';
        ++m_pos;
        if (atSign())
            m_plain += static_cast<char>(m_text[m_pos++].unicode());
        return scanDigits();
    }

    QStringView m_text;
    QString m_separator;
    qsizetype m_pos = 0;
    std::string m_plain;
};

// A value as sign, digits without trailing zeros, and the exponent of the
// first digit: the value is the digits read with the separator after the
// first one, times ten to the exponent.
struct SignificantDigits {
    bool negative;
    QString digits;
    int exponent;
};

// Rounds a finite, non-zero value to 15 significant digits.
SignificantDigits roundToSignificantDigits(double value)
{
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14);
    std::string_view scientific(buffer, written.ptr); // -d.dddddddddddddde+x

    const bool negative = scientific.front() == '-';
    if (negative)
        scientific.remove_prefix(1);
    const std::size_t e = scientific.find('e');
    QString digits =
        QString::fromLatin1(scientific.data(), 1) + QString::fromLatin1(scientific.data() + 2, qsizetype(e - 2));
    while (digits.endsWith(u'0'))
        digits.chop(1);

    const std::string_view exponentText = scientific.substr(scientific[e + 1] == '+' ? e + 2 : e + 1);
    int exponent = 0;
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
    return {negative, digits, exponent};
}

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

double readDecimal(const QString &text)
{
    const std::string plain = DecimalScanner(text).scan();
    double value = 0;
    const char *const end = plain.data() + plain.size();
    const auto [stop, error] = std::from_chars(plain.data(), end, value);
    if (error != std::errc() || stop != end)
        throw Failure(decimalFailureText(text));
    return value;
}

QString writeDecimal(double value)
{
    if (value == 0)
        return QStringLiteral("0");

    const SignificantDigits rounded = roundToSignificantDigits(value);
    const QString sign = rounded.negative ? QStringLiteral("-") : QString();
    const QString separator = QLocale().decimalPoint();
    const QString &digits = rounded.digits;
    const int exponent = rounded.exponent;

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

} // namespace wyrmholt
