#pragma once

#include "sheet/Sheet.h"

#include <QByteArray>
#include <QPageLayout>
#include <QPageRanges>
#include <QString>

class QPrinter;

// The sheet laid out for paper. Every line a browser shows as text, in order:
// the name as a centred heading, its mark-up shown as a browser shows it; the
// section headings bold; the rest in a fixed-pitch face at 10 points. A line wider
// than the page wraps at a word where it can, else anywhere, with its
// continuation indented under the item's text, so no character is cut. A
// heading is never the last line of a page, and a page never begins with an
// empty line, so no page is blank. Page size, orientation and margins come
// from the page layout.
namespace wyrmholt::ui {

// The name as plain text, as a browser shows it; "Character" when that is empty.
QString printTitle(const QString &nameMarkup);

// Which pages are printed, in what order and how often, as the print dialog
// chose it.
struct PageChoice {
    // Empty: every page.
    QPageRanges ranges;
    bool lastPageFirst = false;
    // Copies the printer does not make itself.
    int copies = 1;
    bool collateCopies = true;
};

// The sheet as a PDF with this page layout, made in memory, with the name as
// its title. Throws Failure when the choice holds no page of the sheet.
QByteArray sheetPdf(const Sheet &sheet, const QPageLayout &layout, const PageChoice &choice = {});

// Prints the sheet as the print dialog left the printer: to a PDF file, which
// is written as a sheet is (replaceFileContents), or on the printer. Throws
// Failure.
void printSheet(QPrinter &printer, const Sheet &sheet);

} // namespace wyrmholt::ui
