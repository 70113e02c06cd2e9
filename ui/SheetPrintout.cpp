#include "ui/SheetPrintout.h"

#include "rules/Failure.h"
#include "sheet/FileReplacement.h"
#include "ui/ApplicationTitle.h"
#include "ui/Fonts.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace wyrmholt::ui {

namespace {

constexpr qreal textPoints = 10;
constexpr qreal headingPoints = 12;
// A continuation never starts further in than this share of the line, so
// that every row still holds text.
constexpr qreal widestIndent = 0.5;

// The name's mark-up as a browser would show it, except that nothing it names
// is read: a picture's path may name a pipe or a device, which would freeze
// the program, so every picture stays empty.
class NameDocument : public QTextDocument {
public:
    explicit NameDocument(const QString &nameMarkup)
    {
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        setDefaultTextOption(option);
        setDocumentMargin(0);
        setDefaultFont(printNameFont());
        setHtml(QStringLiteral("<center><h2>%1</h2></center>").arg(nameMarkup));
    }

protected:
    QVariant loadResource(int type, const QUrl &) override
    {
        // Qt reads a picture's file itself when its resource is missing.
        if (type != QTextDocument::ImageResource)
            return {};
        QImage empty(1, 1, QImage::Format_ARGB32);
        empty.fill(Qt::transparent);
        return empty;
    }
};

// The lead and the text of a line, as a browser shows them.
QString shownText(const SheetLine &line)
{
    QString text = line.lead;
    text += line.text;
    return text;
}

// One row of the printout: a line of text, a row of the name, or an empty line.
struct Row {
    qreal height;
    bool blank;
    // A row of the name or of a heading, which never ends a page.
    bool keepWithNext;
    std::function<void(QPainter &, qreal top)> paint;
};

// The rows of the printout laid out on pages of one size.
class Printout {
public:
    Printout(const Sheet &sheet, QPaintDevice &device, QSizeF page) : m_device(device), m_width(page.width())
    {
        sheet.forEachLine([this](const SheetLine &line) { addRows(line); });
        paginate(page.height());
    }

    qsizetype pageCount() const { return qsizetype(m_pages.size()); }
    // The name's mark-up, as the sheet holds it.
    const QString &nameMarkup() const { return m_nameMarkup; }

    void paint(QPainter &painter, qsizetype page) const
    {
        for (const auto &[row, top] : m_pages[std::size_t(page)])
            m_rows[row].paint(painter, top);
    }

private:
    void addRows(const SheetLine &line)
    {
        switch (line.kind) {
        case SheetLine::Kind::PageHead:
        case SheetLine::Kind::Closing: break;
        case SheetLine::Kind::Name:
            m_nameMarkup = line.text.toString();
            addNameRows(m_nameMarkup);
            break;
        case SheetLine::Kind::Heading:
            addTextRows(line.text.toString(), 0, printFont(Weight::Bold, headingPoints), true);
            break;
        case SheetLine::Kind::Labelled:
        case SheetLine::Kind::Item:
            addTextRows(shownText(line), line.lead.size(), printFont(Weight::Regular, textPoints), false);
            break;
        case SheetLine::Kind::Break: addBlankRow(); break;
        }
    }

    void addBlankRow()
    {
        const QFontMetricsF metrics(printFont(Weight::Regular, textPoints), &m_device);
        m_rows.push_back({metrics.lineSpacing(), true, false, [](QPainter &, qreal) {}});
    }

    void addTextRows(const QString &text, qsizetype hangingIndent, const QFont &font, bool heading)
    {
        const QFont deviceFont(font, &m_device);
        auto layout = std::make_shared<QTextLayout>(text, deviceFont, &m_device);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout->setTextOption(option);
        const QString lead = text.first(std::min(hangingIndent, text.size()));
        const qreal indent =
            std::min(QFontMetricsF(deviceFont, &m_device).horizontalAdvance(lead), m_width * widestIndent);
        layout->beginLayout();
        qreal y = 0;
        for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
            const qreal x = line.lineNumber() == 0 ? 0 : indent;
            line.setLeadingIncluded(true);
            line.setLineWidth(m_width - x);
            line.setPosition({x, y});
            y += line.height();
        }
        layout->endLayout();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            m_rows.push_back({line.height(), false, heading, [layout, i](QPainter &painter, qreal top) {
                                  const QTextLine shown = layout->lineAt(i);
                                  shown.draw(&painter, {0, top - shown.y()});
                              }});
        }
    }

    // The name is laid out whole, as a page would show it, and then given
    // one row for each band of its lines, so that it too may run over a page.
    void addNameRows(const QString &nameMarkup)
    {
        auto document = std::make_shared<NameDocument>(nameMarkup);
        document->documentLayout()->setPaintDevice(&m_device);
        document->setDefaultFont(QFont(printNameFont(), &m_device));
        document->setTextWidth(m_width);
        for (const NameBand &band : nameBands(*document))
            m_rows.push_back({band.bottom - band.top, false, true, [document, band](QPainter &painter, qreal top) {
                                  for (const auto &[block, line] : band.lines) {
                                      const QPointF at = document->documentLayout()->blockBoundingRect(block).topLeft();
                                      block.layout()->lineAt(line).draw(&painter, {at.x(), at.y() + top - band.top});
                                  }
                              }});
        // Space under the name, as a browser leaves under a heading.
        addBlankRow();
    }

    // Lines of the name that lie side by side (in a table) share one band.
    struct NameBand {
        qreal top;
        qreal bottom;
        std::vector<std::pair<QTextBlock, int>> lines;
    };

    static std::vector<NameBand> nameBands(const QTextDocument &document)
    {
        std::vector<NameBand> lines;
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            const qreal blockTop = document.documentLayout()->blockBoundingRect(block).top();
            for (int i = 0; i < block.layout()->lineCount(); ++i) {
                const QRectF line = block.layout()->lineAt(i).rect();
                lines.push_back({blockTop + line.top(), blockTop + line.bottom(), {{block, i}}});
            }
        }
        std::stable_sort(lines.begin(), lines.end(),
                         [](const NameBand &a, const NameBand &b) { return a.top < b.top; });
        std::vector<NameBand> bands;
        for (NameBand &line : lines) {
            if (!bands.empty() && line.top < bands.back().bottom) {
                bands.back().bottom = std::max(bands.back().bottom, line.bottom);
                bands.back().lines.push_back(line.lines.front());
            } else {
                bands.push_back(std::move(line));
            }
        }
        return bands;
    }

    // The height of a row that must not end a page together with what has to
    // follow it on the same page: the next row that shows text and is no heading.
    qreal keptHeight(std::size_t first) const
    {
        qreal height = 0;
        for (std::size_t row = first; row < m_rows.size(); ++row) {
            height += m_rows[row].height;
            if (!m_rows[row].blank && !m_rows[row].keepWithNext)
                break;
        }
        return height;
    }

    void paginate(qreal pageHeight)
    {
        qreal y = 0;
        bool pageOpen = false;
        for (std::size_t row = 0; row < m_rows.size(); ++row) {
            qreal needed = m_rows[row].keepWithNext ? keptHeight(row) : m_rows[row].height;
            // What cannot fit on any page goes row by row.
            if (needed > pageHeight)
                needed = m_rows[row].height;
            if (pageOpen && y + needed > pageHeight)
                pageOpen = false;
            // An empty line never begins a page.
            if (!pageOpen && m_rows[row].blank)
                continue;
            if (!pageOpen) {
                m_pages.emplace_back();
                y = 0;
                pageOpen = true;
            }
            m_pages.back().emplace_back(row, y);
            y += m_rows[row].height;
        }
    }

    QPaintDevice &m_device;
    qreal m_width;
    QString m_nameMarkup;
    std::vector<Row> m_rows;
    std::vector<std::vector<std::pair<std::size_t, qreal>>> m_pages;
};

// The pages to print, counted from 0, in the order to print them.
std::vector<qsizetype> pageSequence(const PageChoice &choice, qsizetype pageCount)
{
    std::vector<qsizetype> chosen;
    for (qsizetype page = 0; page < pageCount; ++page)
        if (choice.ranges.isEmpty() || choice.ranges.contains(int(page + 1)))
            chosen.push_back(page);
    if (chosen.empty())
        throw Failure(pageCount == 1 ? QStringLiteral("The sheet has only 1 page")
                                     : QStringLiteral("The sheet has only %1 pages").arg(pageCount));
    if (choice.lastPageFirst)
        std::reverse(chosen.begin(), chosen.end());
    std::vector<qsizetype> sequence;
    const int copies = std::max(1, choice.copies);
    if (choice.collateCopies) {
        for (int copy = 0; copy < copies; ++copy)
            sequence.insert(sequence.end(), chosen.cbegin(), chosen.cend());
    } else {
        for (qsizetype page : chosen)
            sequence.insert(sequence.end(), std::size_t(copies), page);
    }
    return sequence;
}

// The sheet laid out on the device's pages, within the margins of its page layout.
Printout layOut(const Sheet &sheet, QPagedPaintDevice &device)
{
    return Printout(sheet, device, device.pageLayout().paintRectPixels(device.logicalDpiX()).size());
}

// Paints the chosen pages. Throws Failure before anything is painted when no
// page is chosen or the device cannot be painted on.
void paintPages(QPagedPaintDevice &device, const Printout &printout, const PageChoice &choice,
                const QString &cannotPaint)
{
    const std::vector<qsizetype> pages = pageSequence(choice, printout.pageCount());
    QPainter painter;
    if (!painter.begin(&device))
        throw Failure(cannotPaint);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (i > 0)
            device.newPage();
        printout.paint(painter, pages[i]);
    }
}

PageChoice pageChoiceOf(const QPrinter &printer)
{
    PageChoice choice;
    if (printer.printRange() == QPrinter::PageRange)
        choice.ranges = printer.pageRanges();
    choice.lastPageFirst = printer.pageOrder() == QPrinter::LastPageFirst;
    if (!printer.supportsMultipleCopies()) {
        choice.copies = printer.copyCount();
        choice.collateCopies = printer.collateCopies();
    }
    return choice;
}

QString creator()
{
    return applicationTitle + QStringLiteral(" " WYRMHOLT_VERSION);
}

} // namespace

QString printTitle(const QString &nameMarkup)
{
    const QString plain = NameDocument(nameMarkup).toPlainText().simplified();
    return plain.isEmpty() ? QStringLiteral("Character") : plain;
}

QByteArray sheetPdf(const Sheet &sheet, const QPageLayout &layout, const PageChoice &choice)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setPageLayout(layout);
        const Printout printout = layOut(sheet, writer);
        writer.setTitle(printTitle(printout.nameMarkup()));
        writer.setCreator(creator());
        paintPages(writer, printout, choice, QStringLiteral("Cannot make the PDF"));
    }
    return buffer.data();
}

void printSheet(QPrinter &printer, const Sheet &sheet)
{
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        replaceFileContents(printer.outputFileName(), sheetPdf(sheet, printer.pageLayout(), pageChoiceOf(printer)));
        return;
    }
    const Printout printout = layOut(sheet, printer);
    printer.setDocName(printTitle(printout.nameMarkup()));
    printer.setCreator(creator());
    paintPages(printer, printout, pageChoiceOf(printer),
               QStringLiteral("Cannot print on %1").arg(printer.printerName()));
}

} // namespace wyrmholt::ui
