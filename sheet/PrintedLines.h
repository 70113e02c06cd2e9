#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The sheet's content read back from its bytes, line for line, as paper shows it.
namespace wyrmholt {

// One line of the sheet's content as paper shows it.
struct PrintedLine {
    enum class Kind {
        // The name, with its mark-up, shown as a browser shows it.
        Title,
        // A section heading, without its tags.
        Heading,
        Text,
        // A line break or the single space: an empty line.
        Blank,
    };

    Kind kind;
    QString text;
    // Characters by which a text line's continuation is indented when it
    // wraps: under the item of a numbered line, under the value of a labelled one.
    qsizetype hangingIndent = 0;

    friend bool operator==(const PrintedLine &, const PrintedLine &) = default;
};

// The sheet's content line for line, from the bytes sheetBytes() made: the
// page head and the closing tags, which a browser does not show as text, are
// left out, and so are the tags of the preformatted block and the headings.
// Every other line is printed as it stands.
QList<PrintedLine> printedLines(const QByteArray &sheet);

} // namespace wyrmholt
