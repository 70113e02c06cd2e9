#include "catalogue/CatalogueFile.h"

#include "rules/Failure.h"

#include <QFile>
#include <QStringDecoder>
#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace wyrmholt {

namespace {

Failure cannotOpen(const QString &fileName)
{
    return Failure(QStringLiteral("Cannot open file %1").arg(quotedInFailure(fileName)));
}

// Far more than any catalogue holds: a larger file would take the memory, and
// the time, of the whole machine.
constexpr off_t largestCatalogue = off_t(64) << 20;

// Only a regular file is a catalogue: a pipe would hold the program until some
// writer came, and a device such as /dev/zero would never end. Opening does
// not wait for a writer, and nothing is read before the kind and the size are
// known.
QByteArray readRegularFile(const QString &fileName)
{
    const int fd = ::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        throw cannotOpen(fileName);
    struct stat status {};
    QFile file;
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size > largestCatalogue
        || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        throw cannotOpen(fileName);
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw cannotOpen(fileName);
    return bytes;
}

constexpr QByteArrayView byteOrderMark("\xef\xbb\xbf");

bool isAscii(QByteArrayView text)
{
    return std::all_of(text.begin(), text.end(), [](char byte) { return (unsigned char)byte < 0x80; });
}

// A file is one encoding throughout: UTF-8 when all of it is valid UTF-8,
// else Latin-1, which takes any byte. Each line is decoded on its own, so the
// text is never held whole as UTF-16 next to the bytes.
class LineDecoder {
public:
    explicit LineDecoder(QByteArrayView text) : m_utf8(text.isValidUtf8()), m_ascii(m_utf8 && isAscii(text)) {}

    bool isUtf8() const { return m_utf8; }

    QString decode(QByteArrayView line)
    {
        // Plain ASCII reads the same in both encodings, and Latin-1 is the
        // quicker to decode.
        if (!m_utf8 || m_ascii)
            return QString::fromLatin1(line);
        // QString::fromUtf8 would drop a byte order mark that starts a line;
        // only the file's leading one is dropped (by the caller).
        if (line.startsWith(byteOrderMark))
            return m_keepingMark.decode(line);
        return QString::fromUtf8(line);
    }

private:
    bool m_utf8;
    bool m_ascii;
    QStringDecoder m_keepingMark{QStringDecoder::Utf8,
                                 QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom};
};

const char *findOr(const char *from, const char *to, char byte)
{
    // An empty file has no data pointer, which memchr must not be given.
    if (from == to)
        return to;
    const void *found = std::memchr(from, byte, std::size_t(to - from));
    return found ? static_cast<const char *>(found) : to;
}

} // namespace

QStringList loadCatalogue(const QString &fileName)
{
    return catalogueLines(readRegularFile(fileName));
}

QStringList catalogueLines(QByteArrayView bytes)
{
    const qsizetype zero = bytes.indexOf('\0');
    QByteArrayView text = zero < 0 ? bytes : bytes.first(zero);
    LineDecoder decoder(text);
    if (decoder.isUtf8() && text.startsWith(byteOrderMark))
        text = text.sliced(3);

    const char *pos = text.data();
    const char *const end = pos + text.size();
    QStringList lines;
    lines.reserve(qsizetype(std::count(pos, end, '\n')) + 1);
    // The next line feed is searched for once, not once per line, so that a
    // file whose lines end in carriage returns alone is still read in one pass.
    const char *lineFeed = findOr(pos, end, '\n');
    while (pos < end) {
        if (lineFeed < pos)
            lineFeed = findOr(pos, end, '\n');
        const char *lineEnd = findOr(pos, lineFeed, '\r');
        lines.append(decoder.decode(QByteArrayView(pos, lineEnd)));
        pos = lineEnd;
        if (pos < end && *pos == '\r')
            ++pos;
        if (pos < end && *pos == '\n')
            ++pos;
    }
    return lines;
}

} // namespace wyrmholt
