#include "catalogue/CatalogueFile.h"

#include "rules/Failure.h"

#include <QFile>
#include <QStringDecoder>
#include <algorithm>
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

// Far more lines than any catalogue holds: a file at the byte limit made of
// line ends alone would make 64 Mi strings, gigabytes of them.
constexpr qsizetype mostLines = 1'000'000;

bool isLineEnd(QChar unit)
{
    return unit == u'\n' || unit == u'\r';
}

// The text that counts: all before the first zero byte.
QByteArrayView textBeforeZero(QByteArrayView bytes)
{
    const qsizetype zero = bytes.indexOf('\0');
    return zero < 0 ? bytes : bytes.first(zero);
}

// The lines catalogueLines would make, counted in the bytes without making
// any: a line end is the same byte in UTF-8 and in Latin-1.
qsizetype lineCount(QByteArrayView bytes)
{
    const QByteArrayView text = textBeforeZero(bytes);
    qsizetype lines = 0;
    const char *pos = text.begin();
    const char *const end = text.end();
    while (pos < end) {
        ++lines;
        pos = std::find_if(pos, end, [](char unit) { return unit == '\n' || unit == '\r'; });
        if (pos < end && *pos == '\r')
            ++pos;
        if (pos < end && *pos == '\n')
            ++pos;
    }
    return lines;
}

} // namespace

QStringList loadCatalogue(const QString &fileName)
{
    const QByteArray bytes = readRegularFile(fileName);
    if (lineCount(bytes) > mostLines)
        throw cannotOpen(fileName);
    return catalogueLines(bytes);
}

QStringList catalogueLines(QByteArrayView bytes)
{
    const QByteArrayView text = textBeforeZero(bytes);
    // A file is one encoding throughout: UTF-8 when all of it is valid UTF-8,
    // else Latin-1, which takes any byte. Every byte order mark is kept as
    // text but a UTF-8 file's leading one, which the decoder skips.
    const QString decoded =
        text.isValidUtf8() ? QString(QStringDecoder(QStringDecoder::Utf8)(text)) : QString::fromLatin1(text);

    QStringList lines;
    const QChar *pos = decoded.cbegin();
    const QChar *const end = decoded.cend();
    while (pos < end) {
        const QChar *const lineEnd = std::find_if(pos, end, isLineEnd);
        lines.append(QString(pos, lineEnd - pos));
        pos = lineEnd;
        if (pos < end && *pos == u'\r')
            ++pos;
        if (pos < end && *pos == u'\n')
            ++pos;
    }
    return lines;
}

} // namespace wyrmholt
