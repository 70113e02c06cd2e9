// Reads arbitrary text as a whole number and checks the result, or the
// failure and its text, against a separate model of the same reading.

#include "rules/Failure.h"
#include "rules/NumberText.h"

#include "support/NumberFailureTexts.h"

#include <QString>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

bool isAsciiDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}
bool isAsciiHexDigit(char16_t c)
{
    return isAsciiDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// Leading spaces, then "$" and hexadecimal digits of at most 32 bits, or an
// optional sign and decimal digits within the 32-bit range; nothing after.
std::optional<std::int32_t> expectedInteger(const std::u16string &text)
{
    std::size_t i = text.find_first_not_of(u' ');
    if (i == std::u16string::npos)
        return std::nullopt;

    const bool hex = text[i] == u'$';
    std::string ascii;
    if (hex)
        ++i;
    else if (text[i] == u'+' || text[i] == u'-')
        ascii += static_cast<char>(text[i++]);
    if (i == text.size())
        return std::nullopt;
    for (; i < text.size(); ++i) {
        if (!(hex ? isAsciiHexDigit(text[i]) : isAsciiDigit(text[i])))
            return std::nullopt;
        ascii += static_cast<char>(text[i]);
    }
    if (ascii.front() == '+')
        ascii.erase(0, 1);

    const char *const end = ascii.data() + ascii.size();
    if (hex) {
        std::uint32_t bits = 0;
        const auto [stop, error] = std::from_chars(ascii.data(), end, bits, 16);
        if (error != std::errc() || stop != end)
            return std::nullopt;
        return static_cast<std::int32_t>(bits);
    }
    std::int32_t value = 0;
    const auto [stop, error] = std::from_chars(ascii.data(), end, value);
    if (error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

void check(const QString &text)
{
    const std::optional<std::int32_t> expected = expectedInteger(text.toStdU16String());
    try {
        const std::int32_t value = wyrmholt::readInteger(text);
        if (!expected || *expected != value)
            std::abort();
    } catch (const wyrmholt::Failure &failure) {
        if (expected || failure.text() != integerFailure(text))
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const auto *bytes = reinterpret_cast<const char *>(data);
    const auto length = static_cast<qsizetype>(size);
    check(QString::fromUtf8(bytes, length));
    check(QString::fromLatin1(bytes, length));
    return 0;
}
