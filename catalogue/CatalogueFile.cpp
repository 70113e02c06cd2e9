#include "catalogue/CatalogueFile.h"

#include "rules/Failure.h"

#include <QFile>
#include <QStringDecoder>
#include <algorithm>
#include <bit>
#include <cstdint>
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
    // No early exit, so that the compiler takes many bytes at a time.
    unsigned char seen = 0;
    for (const char byte : text)
        seen |= static_cast<unsigned char>(byte);
    return seen < 0x80;
}

qsizetype lineFeeds(QByteArrayView text)
{
    // Counted in bytes a stretch at a time, so that the compiler keeps many
    // byte-wide counts at once rather than widening each to a qsizetype.
    constexpr qsizetype stretch = 255;
    qsizetype count = 0;
    for (qsizetype from = 0; from < text.size(); from += stretch) {
        unsigned char inStretch = 0;
        for (const char byte : text.sliced(from, std::min(stretch, text.size() - from)))
            inStretch += byte == '\n';
        count += inStretch;
    }
    return count;
}

// A file is one encoding throughout: UTF-8 when all of it is valid UTF-8,
// else Latin-1, which takes any byte. Plain ASCII reads the same in both, and
// Latin-1 is the quicker to decode. Every byte order mark is kept as text:
// only the file's leading one is dropped, by the caller.
QStringDecoder decoderFor(QByteArrayView text, bool utf8)
{
    if (!utf8 || isAscii(text))
        return QStringDecoder(QStringDecoder::Latin1);
    return QStringDecoder(QStringDecoder::Utf8,
                          QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
}

// Where the line from `from` on ends: at a carriage return, a line feed or `to`.
char16_t *lineEndFrom(char16_t *from, char16_t *to)
{
    if constexpr (std::endian::native == std::endian::little) {
        // Four units at a time: a unit equal to one of the line ends becomes
        // zero and is flagged; the lowest flag is the first line end, as the
        // borrow from a zero unit can only flag the units after it.
        constexpr std::uint64_t ones = 0x0001000100010001u;
        constexpr std::uint64_t highs = 0x8000800080008000u;
        for (; to - from >= 4; from += 4) {
            std::uint64_t four = 0;
            std::memcpy(&four, from, sizeof four);
            const std::uint64_t lineFeed = four ^ (u'\n' * ones);
            const std::uint64_t carriageReturn = four ^ (u'\r' * ones);
            const std::uint64_t found =
                (((lineFeed - ones) & ~lineFeed) | ((carriageReturn - ones) & ~carriageReturn)) & highs;
            if (found != 0)
                return from + std::countr_zero(found) / 16;
        }
    }
    return std::find_if(from, to, [](char16_t unit) { return unit == u'\n' || unit == u'\r'; });
}

// The lines of a file share one block of text, each a QString that sees its
// own part of the block and holds a reference to it, as a copy of the block
// would: one allocation for the whole file rather than one for each line.
// Each line's text is followed by a zero unit in the block, as every QString's
// text is.
class LineBlock {
public:
    // Room for `units` of text and the zero unit after the last line.
    explicit LineBlock(qsizetype units) : m_block(units + 1, Qt::Uninitialized) {}

    char16_t *text() { return reinterpret_cast<char16_t *>(m_block.data()); }

    QString line(char16_t *begin, char16_t *end)
    {
        *end = u'\0';
        QArrayData *const header = m_block.data_ptr().d_ptr();
        // No other thread can know of the new block yet: its count is raised
        // without a locked instruction, which cost more than the rest of
        // making a line.
        header->ref_.storeRelaxed(header->ref_.loadRelaxed() + 1);
        return QString(QString::DataPointer(m_block.data_ptr().d_ptr(), begin, end - begin));
    }

private:
    QString m_block;
};

} // namespace

QStringList loadCatalogue(const QString &fileName)
{
    return catalogueLines(readRegularFile(fileName));
}

QStringList catalogueLines(QByteArrayView bytes)
{
    const qsizetype zero = bytes.indexOf('\0');
    QByteArrayView text = zero < 0 ? bytes : bytes.first(zero);
    const bool utf8 = text.isValidUtf8();
    if (utf8 && text.startsWith(byteOrderMark))
        text = text.sliced(3);
    if (text.isEmpty())
        return {};

    // UTF-16 takes no more units than the bytes it was decoded from, and line
    // ends are never part of a multi-byte character, so the lines are found
    // in the decoded text.
    LineBlock block(text.size());
    char16_t *pos = block.text();
    char16_t *const end =
        reinterpret_cast<char16_t *>(decoderFor(text, utf8).appendToBuffer(reinterpret_cast<QChar *>(pos), text));
    QStringList lines;
    lines.reserve(lineFeeds(text) + 1);
    while (pos < end) {
        char16_t *const lineStart = pos;
        char16_t *const lineEnd = lineEndFrom(pos, end);
        pos = lineEnd;
        if (pos < end && *pos == u'\r')
            ++pos;
        if (pos < end && *pos == u'\n')
            ++pos;
        // Its line end, or the unit after the text, becomes the zero unit.
        lines.append(block.line(lineStart, lineEnd));
    }
    return lines;
}

QString keptLine(const QString &line)
{
    if (line.data_ptr().constAllocatedCapacity() <= 2 * (line.size() + 1))
        return line;
    return QString(line.constData(), line.size());
}

} // namespace wyrmholt
