#include "catalogue/CatalogueFile.h"

#include "rules/Failure.h"

#include <QCollator>
#include <QFile>
#include <QLocale>
#include <QStringView>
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

// Only a regular file is a catalogue: a pipe would hold the program until some
// writer came, and a device such as /dev/zero would never end. Opening does
// not wait for a writer, and nothing is read before the kind is known.
QByteArray readRegularFile(const QString &fileName)
{
    const int fd = ::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        throw cannotOpen(fileName);
    struct stat status {};
    QFile file;
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)
        || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        throw cannotOpen(fileName);
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw cannotOpen(fileName);
    return bytes;
}

// Decoding as UTF-8 drops a leading byte order mark: it marks the encoding
// and is not part of the first entry.
QString decodeCatalogueText(QByteArrayView bytes)
{
    if (bytes.isValidUtf8())
        return QString::fromUtf8(bytes);
    return QString::fromLatin1(bytes);
}

} // namespace

QStringList loadCatalogue(const QString &fileName)
{
    return catalogueLines(readRegularFile(fileName));
}

QStringList catalogueLines(QByteArrayView bytes)
{
    const qsizetype zero = bytes.indexOf('\0');
    const QString text = decodeCatalogueText(zero < 0 ? bytes : bytes.first(zero));
    const QStringView view(text);

    QStringList lines;
    qsizetype pos = 0;
    const qsizetype end = view.size();
    while (pos < end) {
        const qsizetype start = pos;
        while (pos < end && view[pos] != u'\r' && view[pos] != u'\n')
            ++pos;
        lines.append(view.sliced(start, pos - start).toString());
        if (pos < end && view[pos] == u'\r')
            ++pos;
        if (pos < end && view[pos] == u'\n')
            ++pos;
    }
    return lines;
}

QStringList sortedWeaponCatalogue(QStringList lines)
{
    QCollator collator{QLocale()};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(lines.begin(), lines.end(),
                     [&collator](const QString &a, const QString &b) { return collator.compare(a, b) < 0; });
    return lines;
}

} // namespace wyrmholt
