#pragma once

#include <QByteArray>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <vector>

// A PDF read back with poppler's tools (pdftotext and pdfinfo), as a
// user's viewer would read it.
namespace poppler {

// What one of the tools prints; a tool that fails gives its error output
// behind "failed: ", which no check accepts.
inline QString run(const QString &tool, const QStringList &arguments)
{
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QStringLiteral("failed: ") + tool + u' ' + QString::fromUtf8(process.readAllStandardError());
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The text of every page in the order it was drawn.
inline QStringList pageTexts(const QString &path)
{
    QStringList pages =
        run(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), path, QStringLiteral("-")}).split(u'\f');
    // pdftotext ends the last page with a form feed too.
    if (pages.size() > 1 && pages.last().isEmpty())
        pages.removeLast();
    return pages;
}

inline QStringList words(const QString &text)
{
    static const QRegularExpression space(QStringLiteral("\\s+"));
    return text.split(space, Qt::SkipEmptyParts);
}

// The words a reader of a sheet (the bytes sheetBytes() made) sees: all but
// the page head and the tags the sheet writer puts around its content.
inline QStringList sheetWords(const QByteArray &sheet)
{
    QString text = QString::fromUtf8(sheet);
    for (const char *tag :
         {"<title>---CHARACTER GENERATOR---</title>", "<html>", "<head>", "</head>", "<body bgcolor=\"white\">",
          "<center>", "<h2>", "</h2>", "</center>", "<pre>", "<h3>", "</h3>", "<br>", "</body>", "</html>"})
        text.remove(QLatin1String(tag));
    return words(text);
}

// A page's text split at its line ends, without empty lines.
inline QStringList pageLines(const QString &page)
{
    QStringList lines;
    for (const QString &line : page.split(u'\n', Qt::SkipEmptyParts))
        if (!line.trimmed().isEmpty())
            lines << line.trimmed();
    return lines;
}

// The last line of a page's text: its foot line, which every page ends with.
inline QString footLine(const QString &page)
{
    const QStringList lines = pageLines(page);
    return lines.isEmpty() ? QString() : lines.back();
}

// A page's text above its foot line.
inline QStringList bodyLines(const QString &page)
{
    QStringList lines = pageLines(page);
    if (!lines.isEmpty())
        lines.removeLast();
    return lines;
}

// Every word of the PDF above the pages' foot lines, page after page; an
// empty string for a page without any.
inline QStringList printedWords(const QString &path)
{
    QStringList printed;
    for (const QString &page : pageTexts(path)) {
        const QStringList onPage = words(bodyLines(page).join(u' '));
        printed << (onPage.isEmpty() ? QStringList{QString()} : onPage);
    }
    return printed;
}

// The fields pdfinfo prints, as "Title" -> "Ysolde".
inline QMap<QString, QString> info(const QString &path)
{
    QMap<QString, QString> fields;
    for (const QString &line : run(QStringLiteral("pdfinfo"), {path}).split(u'\n')) {
        const qsizetype colon = line.indexOf(u':');
        if (colon > 0)
            fields.insert(line.first(colon), line.sliced(colon + 1).trimmed());
    }
    return fields;
}

struct Word {
    QString text;
    int page;
    double xMin, yMin, xMax, yMax;
};

// Every word with its box, in points, as pdftotext -bbox finds it.
inline std::vector<Word> boxedWords(const QString &path)
{
    std::vector<Word> found;
    QXmlStreamReader xml(run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")}));
    int page = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("page")) {
            ++page;
        } else if (xml.name() == QLatin1String("word")) {
            const QXmlStreamAttributes a = xml.attributes();
            Word word{{},
                      page,
                      a.value("xMin").toDouble(),
                      a.value("yMin").toDouble(),
                      a.value("xMax").toDouble(),
                      a.value("yMax").toDouble()};
            word.text = xml.readElementText();
            found.push_back(word);
        }
    }
    return found;
}

// Writes the bytes to a file of a temporary folder, for the tools to read.
class File {
public:
    explicit File(const QByteArray &pdf) : m_path(m_folder.filePath(QStringLiteral("sheet.pdf")))
    {
        QFile file(m_path);
        m_ready = file.open(QIODevice::WriteOnly) && file.write(pdf) == pdf.size();
    }
    bool isReady() const { return m_ready; }
    const QString &path() const { return m_path; }

private:
    QTemporaryDir m_folder;
    QString m_path;
    bool m_ready = false;
};

} // namespace poppler
