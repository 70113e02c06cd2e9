#pragma once

#include "rules/Character.h"

#include <QByteArray>
#include <QLatin1StringView>
#include <QStringView>
#include <cstdint>

namespace wyrmholt {

// The bytes of a sheet, written once into a buffer reserved up front for the
// longest the character's sheet can be, with user text encoded to UTF-8 on
// the way in, so that no text is converted or copied twice. Making the bytes
// this way rather than line by line through QString::toUtf8 is most of what
// brought saving near its goal (docs/performance.md, "Saving").
class SheetBuffer {
public:
    explicit SheetBuffer(const Character &character);

    SheetBuffer &operator<<(QLatin1StringView ascii);
    // The same bytes as QString::toUtf8: a surrogate without its partner
    // becomes '?'.
    SheetBuffer &operator<<(QStringView text);
    SheetBuffer &operator<<(std::int64_t number);
    // Spaces after a text of `written` characters, up to `width`.
    SheetBuffer &padTo(qsizetype width, qsizetype written);
    SheetBuffer &endLine() { return *this << QLatin1StringView("\r\n"); }
    // A line of a list, "number. text" and the line end, with room made for
    // it once; the number is given as its decimal digits.
    SheetBuffer &numberedLine(QLatin1StringView number, QStringView text);

    // The bytes written; the buffer is empty afterwards.
    QByteArray take();

private:
    // Where the next `most` bytes go.
    char *room(qsizetype most) { return m_end - m_out >= most ? m_out : grow(most); }
    char *grow(qsizetype most);

    QByteArray m_bytes;
    char *m_out = nullptr;
    char *m_end = nullptr;
};

} // namespace wyrmholt
