// Reads arbitrary text as a decimal number, checking acceptance and value
// against a separate model of the grammar and the C library's strtod, and
// checks that every finite value written as money reads back as the same
// value to 15 significant digits. Each input runs under a locale with a
// decimal point and under one with a decimal comma.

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
#include <cstring>
#include <optional>
#include <string>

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

std::string roundedTo15Digits(double value)
{
    if (value == 0)
        return "0";
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.14e", value);
    return buffer;
}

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
void checkWrittenForm(double value, const QString &written, const QString &separator)
{
    require((value == 0) == (written == u"0"));
    if (value == 0)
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

void checkRoundTrip(double value, const QString &separator)
{
    const QString written = wyrmholt::writeDecimal(value);
    checkWrittenForm(value, written, separator);

    // The four largest doubles of each sign round to 1.79769313486232E308,
    // which lies beyond the largest double and so cannot be read back.
    const std::string rounded = roundedTo15Digits(value);
    if (std::isinf(std::strtod(rounded.c_str(), nullptr)))
        return;
    require(roundedTo15Digits(wyrmholt::readDecimal(written)) == rounded);
}

void checkReading(const QString &text, const QString &separator)
{
    const std::optional<std::string> plain = PlainForm(text, separator).read();
    errno = 0;
    const double expected = plain ? std::strtod(plain->c_str(), nullptr) : 0;
    const bool outOfRange = errno == ERANGE;

    try {
        const double value = wyrmholt::readDecimal(text);
        require(plain.has_value() && std::isfinite(value));
        require(value == expected && std::signbit(value) == std::signbit(expected));
        require(value != 0 || mantissaIsZero(*plain));
        checkRoundTrip(value, separator);
    } catch (const wyrmholt::Failure &failure) {
        require(!plain || outOfRange);
        require(failure.text() == decimalFailure(text));
    }
}

void checkUnderLocale(const QLocale &locale, const QString &utf8, const QString &latin1,
                      const std::optional<double> &rawValue)
{
    QLocale::setDefault(locale);
    const QString separator = locale.decimalPoint();
    checkReading(utf8, separator);
    checkReading(latin1, separator);
    if (rawValue)
        checkRoundTrip(*rawValue, separator);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const auto *bytes = reinterpret_cast<const char *>(data);
    const auto length = static_cast<qsizetype>(size);
    const QString utf8 = QString::fromUtf8(bytes, length);
    const QString latin1 = QString::fromLatin1(bytes, length);

    std::optional<double> rawValue;
    if (size >= sizeof(double)) {
        double value;
        std::memcpy(&value, data, sizeof value);
        if (std::isfinite(value))
            rawValue = value;
    }

    static const QLocale decimalPoint = QLocale::c();
    static const QLocale decimalComma(QLocale::German, QLocale::Germany);
    checkUnderLocale(decimalPoint, utf8, latin1, rawValue);
    checkUnderLocale(decimalComma, utf8, latin1, rawValue);
    return 0;
}
