#include "catalogue/CatalogueFile.h"

#include "rules/Failure.h"

#include <QCollator>
#include <QFile>
#include <QLocale>
#include <QStringView>
#include <algorithm>

namespace wyrmholt {

namespace {

Failure cannotOpen(const QString &fileName)
{
    return Failure(QStringLiteral("Cannot open file %1").arg(fileName));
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
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw cannotOpen(fileName);
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw cannotOpen(fileName);
    return catalogueLines(bytes);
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
