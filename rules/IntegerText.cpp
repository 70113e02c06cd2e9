#include "rules/IntegerText.h"

#include "rules/Failure.h"

namespace wyrmholt {

namespace {

int hexValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

bool isDecimalDigit(QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; }

} // namespace

QString integerFailureText(const QString &text)
{
    return QStringLiteral("'%1' is not a valid integer value").arg(text);
}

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

} // namespace wyrmholt
