#include "sheet/PrintedLines.h"

#include <QRegularExpression>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace wyrmholt {

namespace {

// The page head before the name: "<html><head>", the title, the body tag and "<center><h2>".
constexpr qsizetype headLines = 4;
constexpr QLatin1StringView nameEnd = "</h2></center>"_L1;

qsizetype hangingIndentOf(const QString &line)
{
    static const QRegularExpression numbered(u"^\\d+\\. "_s);
    if (const QRegularExpressionMatch item = numbered.match(line); item.hasMatch())
        return item.capturedLength();
    const qsizetype colon = line.indexOf(": "_L1);
    if (colon < 0)
        return 0;
    qsizetype value = colon + 2;
    while (value < line.size() && line[value] == u' ')
        ++value;
    return value < line.size() ? value : colon + 2;
}

PrintedLine bodyLine(const QString &line)
{
    if (line == "<br>"_L1 || line == " "_L1)
        return {PrintedLine::Kind::Blank, {}};
    if (line.startsWith("<h3>"_L1) && line.endsWith("</h3>"_L1))
        return {PrintedLine::Kind::Heading, line.sliced(4, line.size() - 9)};
    return {PrintedLine::Kind::Text, line, hangingIndentOf(line)};
}

} // namespace

QList<PrintedLine> printedLines(const QByteArray &sheet)
{
    QStringList lines = QString::fromUtf8(sheet).split("\r\n"_L1);
    // Every line ends in CR LF, the last one too, and "</body></html>" closes the page.
    lines.removeLast();
    lines.removeLast();

    // The name may hold a line break of its own: it runs to the closing tags.
    qsizetype next = headLines;
    QStringList name;
    while (next < lines.size() && !lines[next].endsWith(nameEnd))
        name << lines[next++];
    if (next < lines.size())
        name << lines[next++].chopped(nameEnd.size());

    QList<PrintedLine> printed{{PrintedLine::Kind::Title, name.join(u'\n')}};
    for (qsizetype i = next; i < lines.size(); ++i) {
        const QString &line = lines[i];
        printed << bodyLine(i == next && line.startsWith("<pre>"_L1) ? line.sliced(5) : line);
    }
    return printed;
}

} // namespace wyrmholt
