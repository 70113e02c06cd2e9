#include "sheet/SheetWriter.h"

#include "sheet/FileReplacement.h"

using namespace Qt::StringLiterals;

namespace wyrmholt::SheetWriter {

QByteArray sheetBytes(const Sheet &sheet)
{
    QString text;
    sheet.forEachLine([&text](const SheetLine &line) {
        text += line.tagsBefore;
        text += line.lead;
        text += line.text;
        text += line.tagsAfter;
        text += "\r\n"_L1;
    });
    return text.toUtf8();
}

QByteArray sheetBytes(const Character &character)
{
    return sheetBytes(Sheet(character));
}

void saveSheet(const QString &path, const Character &character)
{
    replaceFileContents(path, sheetBytes(character));
}

void saveSheet(const QByteArray &path, const Character &character)
{
    replaceFileContents(path, sheetBytes(character));
}

} // namespace wyrmholt::SheetWriter
