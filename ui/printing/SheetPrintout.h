#pragma once

#include "sheet/Sheet.h"

#include <QByteArray>
#include <QPageLayout>
#include <QPageRanges>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QPainter;
class QPagedPaintDevice;
class QPrinter;

// The sheet laid out for paper. Every line a browser shows as text, in order:
// the name as a centred heading, its mark-up shown as a browser shows it; the
// section headings bold; the rest in a fixed-pitch face at 10 points. A line wider
// than the page wraps at a word where it can, else anywhere, with its
// continuation indented under the item's text, so no character is cut; a word
// too long for any row starts right after the item's number or the label. A
// line's rows stay on one page, unless they are more than a page holds; a
// heading is never the last line of a page, and a page never begins with an
// empty line, so no page is blank. Every page ends with a foot line: the name
// as plain text on the left, "Page N of M" on the right, at 9 points. Page
// size, orientation and margins come from the page layout.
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

// Told how many of the pages to print are done: once before the first, then
// after each; returns false to stop printing.
using PageProgress = std::function<bool(qsizetype done, qsizetype pages)>;

// The sheet as a PDF with this page layout, made in memory, with the name as
// its title and `creator` as the program that made it; none when the progress
// stopped it. Throws Failure when the choice holds no page of the sheet.
std::optional<QByteArray> sheetPdf(const Sheet &sheet, const QPageLayout &layout, const QString &creator,
                                   const PageChoice &choice = {}, const PageProgress &progress = {});

// Paints every page of the sheet once on the printer, as a preview shows them.
void paintSheet(QPrinter &printer, const Sheet &sheet);

// The sheet laid out on the pages of one device (a printer, a PDF writer),
// within the margins of its page layout, ready to be painted on it.
class Printout;
class SheetPages {
public:
    SheetPages(const Sheet &sheet, QPagedPaintDevice &device);
    ~SheetPages();
    SheetPages(const SheetPages &) = delete;
    SheetPages &operator=(const SheetPages &) = delete;

    // The name as plain text (printTitle).
    const QString &title() const;
    qsizetype pageCount() const;
    // Paints the chosen pages on the device; false when the progress stopped
    // it. Throws Failure before anything is painted when the choice holds no
    // page of the sheet, and `cannotPaint` when the device cannot be painted on.
    bool paint(const PageChoice &choice, const PageProgress &progress, const QString &cannotPaint) const;
    // Paints one page, counted from 0, with a painter already active on the
    // device, on the device's current page; so several sheets can follow
    // each other in one document, each counting its own pages.
    void paintPage(QPainter &painter, qsizetype page) const;

private:
    QPagedPaintDevice &m_device;
    std::unique_ptr<Printout> m_printout;
};

} // namespace wyrmholt::ui
