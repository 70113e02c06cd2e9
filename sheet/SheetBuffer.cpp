#include "sheet/SheetBuffer.h"

#include <QChar>
#include <QStringList>
#include <algorithm>
#include <charconv>
#include <cstring>
#include <utility>

namespace wyrmholt {

SheetBuffer::SheetBuffer(const Character &c)
{
    // Three bytes of UTF-8 at most for each UTF-16 unit of user text, and
    // room for the fixed text, numbers and line ends. Pages of the reserve
    // that are never written cost nothing; a sheet that needs more still
    // gets it (see room).
    constexpr qsizetype fixedAllowance = 4096;
    constexpr qsizetype perListLine = 24; // the number, ". " and the line end
    qsizetype userText = 0;
    for (const QString *text : {&c.name, &c.level, &c.hitPoints, &c.money, &c.strength, &c.dexterity, &c.constitution,
                                &c.intelligence, &c.wisdom, &c.charisma})
        userText += text->size();
    qsizetype listLines = 0;
    for (const QStringList *list : {&c.weaponChosen, &c.nonweaponChosen, &c.equipmentChosen}) {
        listLines += list->size();
        for (const QString &line : *list)
            userText += line.size();
    }
    m_bytes.resize(fixedAllowance + 3 * userText + perListLine * listLines);
    m_out = m_bytes.data();
}

SheetBuffer &SheetBuffer::operator<<(QLatin1StringView ascii)
{
    char *out = room(ascii.size());
    m_out = std::copy(ascii.begin(), ascii.end(), out);
    return *this;
}

SheetBuffer &SheetBuffer::operator<<(QStringView text)
{
    char *out = room(3 * text.size());
    const char16_t *in = text.utf16();
    const char16_t *const end = in + text.size();
    while (in < end) {
        // Four ASCII units at a time, the usual case.
        while (end - in >= 4) {
            std::uint64_t four = 0;
            std::memcpy(&four, in, sizeof four);
            if (four & 0xff80ff80ff80ff80u)
                break;
            for (int i = 0; i < 4; ++i)
                out[i] = char(in[i]);
            in += 4;
            out += 4;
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
    m_out = out;
    return *this;
}

SheetBuffer &SheetBuffer::operator<<(std::int64_t number)
{
    constexpr qsizetype mostDigits = 20; // with the sign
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

QByteArray SheetBuffer::take()
{
    m_bytes.truncate(m_out - m_bytes.constData());
    m_out = nullptr;
    return std::move(m_bytes);
}

char *SheetBuffer::room(qsizetype most)
{
    const qsizetype used = m_out - m_bytes.constData();
    if (m_bytes.size() - used < most) {
        m_bytes.resize(std::max(2 * m_bytes.size(), used + most));
        m_out = m_bytes.data() + used;
    }
    return m_out;
}

} // namespace wyrmholt
