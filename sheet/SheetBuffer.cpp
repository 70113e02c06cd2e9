#include "sheet/SheetBuffer.h"

#include <QChar>
#include <QStringList>
#include <algorithm>
#include <bit>
#include <charconv>
#include <cstring>
#include <utility>

namespace wyrmholt {

SheetBuffer::SheetBuffer(const Character &c)
{
    // One byte for each UTF-16 unit of user text, as ASCII takes, room for
    // the fixed text, numbers and line ends, and room for any one text to
    // take three bytes a unit, as each is given (see room); a sheet whose
    // text needs more grows. Three bytes a unit for all of it, reserved up
    // front, was mapped afresh by the memory allocator for every large sheet,
    // its pages faulted in from the kernel each time: half the time of making
    // one with 100,000 lines in each list.
    constexpr qsizetype fixedAllowance = 4096;
    constexpr qsizetype perListLine = 24; // the number, ". " and the line end
    qsizetype userText = 0;
    qsizetype longest = 0;
    const auto count = [&](const QString &text) {
        userText += text.size();
        longest = std::max(longest, text.size());
    };
    for (const QString *text : {&c.name, &c.level, &c.hitPoints, &c.money, &c.strength, &c.dexterity, &c.constitution,
                                &c.intelligence, &c.wisdom, &c.charisma})
        count(*text);
    qsizetype listLines = 0;
    for (const QStringList *list : {&c.weaponChosen, &c.nonweaponChosen, &c.equipmentChosen}) {
        listLines += list->size();
        for (const QString &line : *list)
            count(line);
    }
    m_bytes.resize(fixedAllowance + userText + 2 * longest + perListLine * listLines);
    m_out = m_bytes.data();
    m_end = m_out + m_bytes.size();
}

namespace {

constexpr qsizetype mostDigits = 20; // of a 64-bit number, with the sign

// The same bytes as QString::toUtf8: a surrogate without its partner becomes
// '?'. Room for three bytes a unit is made by the caller.
char *encodeUtf8(char *out, QStringView text)
{
    const char16_t *in = text.utf16();
    const char16_t *const end = in + text.size();
    while (in < end) {
        // Eight ASCII units at a time, the usual case, narrowed to their low
        // bytes four at a time.
        while (std::endian::native == std::endian::little && end - in >= 8) {
            std::uint64_t units[2] = {};
            std::memcpy(units, in, sizeof units);
            if ((units[0] | units[1]) & 0xff80ff80ff80ff80u)
                break;
            for (std::uint64_t &four : units) {
                four = (four | four >> 8) & 0x0000ffff0000ffffu;
                four = (four | four >> 16) & 0x00000000ffffffffu;
            }
            const std::uint64_t eight = units[0] | units[1] << 32;
            std::memcpy(out, &eight, sizeof eight);
            in += 8;
            out += 8;
        }
        if (in == end)
            break;
        const char32_t unit = *in++;
        if (unit < 0x80) {
            *out++ = char(unit);
        } else if (unit < 0x800) {
            *out++ = char(0xc0 | (unit >> 6));
            *out++ = char(0x80 | (unit & 0x3f));
        } else if (!QChar::isSurrogate(unit)) {
            *out++ = char(0xe0 | (unit >> 12));
            *out++ = char(0x80 | ((unit >> 6) & 0x3f));
            *out++ = char(0x80 | (unit & 0x3f));
        } else if (QChar::isHighSurrogate(unit) && in < end && QChar::isLowSurrogate(*in)) {
            const char32_t point = QChar::surrogateToUcs4(char16_t(unit), *in++);
            *out++ = char(0xf0 | (point >> 18));
            *out++ = char(0x80 | ((point >> 12) & 0x3f));
            *out++ = char(0x80 | ((point >> 6) & 0x3f));
            *out++ = char(0x80 | (point & 0x3f));
        } else {
            *out++ = '?';
        }
    }
    return out;
}

} // namespace

SheetBuffer &SheetBuffer::operator<<(QLatin1StringView ascii)
{
    char *out = room(ascii.size());
    m_out = std::copy(ascii.begin(), ascii.end(), out);
    return *this;
}

SheetBuffer &SheetBuffer::operator<<(QStringView text)
{
    m_out = encodeUtf8(room(3 * text.size()), text);
    return *this;
}

SheetBuffer &SheetBuffer::operator<<(std::int64_t number)
{
    char *out = room(mostDigits);
    m_out = std::to_chars(out, out + mostDigits, number).ptr;
    return *this;
}

SheetBuffer &SheetBuffer::padTo(qsizetype width, qsizetype written)
{
    if (written < width) {
        char *out = room(width - written);
        m_out = std::fill_n(out, width - written, ' ');
    }
    return *this;
}

SheetBuffer &SheetBuffer::numberedLine(QLatin1StringView number, QStringView text)
{
    char *out = room(number.size() + 2 + 3 * text.size() + 2);
    out = std::copy(number.begin(), number.end(), out);
    *out++ = '.';
    *out++ = ' ';
    out = encodeUtf8(out, text);
    *out++ = '\r';
    *out++ = '\n';
    m_out = out;
    return *this;
}

QByteArray SheetBuffer::take()
{
    m_bytes.truncate(m_out - m_bytes.constData());
    m_out = m_end = nullptr;
    return std::move(m_bytes);
}

char *SheetBuffer::grow(qsizetype most)
{
    const qsizetype used = m_out - m_bytes.constData();
    m_bytes.resize(std::max(2 * m_bytes.size(), used + most));
    m_out = m_bytes.data() + used;
    m_end = m_bytes.data() + m_bytes.size();
    return m_out;
}

} // namespace wyrmholt
