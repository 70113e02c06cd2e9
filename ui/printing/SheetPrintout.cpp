#include "ui/printing/SheetPrintout.h"

#include "rules/Failure.h"
#include "ui/widgets/Fonts.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace wyrmholt::ui {

namespace {

constexpr qreal textPoints = 10;
constexpr qreal headingPoints = 12;
constexpr qreal footPoints = 9;
// A continuation never starts further in than this share of the line, so
// that every row still holds text.
constexpr qreal widestIndent = 0.5;

// Qt reads <link> as an element that holds what follows it and hides all of
// it, where a browser's <link> is empty and shows the text after it; so every
// <link ...> is closed where it stands.
QString withLinksClosed(const QString &nameMarkup)
{
    static const QRegularExpression link(QStringLiteral(R"(<link(?=[\s/>])((?:[^>"']|"[^"]*"|'[^']*')*?)/?>)"),
                                         QRegularExpression::CaseInsensitiveOption);
    return QString(nameMarkup).replace(link, QStringLiteral("<link\\1/>"));
}

// The name's mark-up as a browser would show it, except that nothing it names
// is read: a picture's path may name a pipe or a device, which would freeze
// the program, so every picture stays empty, and so does a style sheet a
// <link> names.
class NameDocument : public QTextDocument {
public:
    explicit NameDocument(const QString &nameMarkup)
    {
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        setDefaultTextOption(option);
        setDocumentMargin(0);
        setDefaultFont(printNameFont());
        setHtml(QStringLiteral("<center><h2>%1</h2></center>").arg(withLinksClosed(nameMarkup)));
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

// One row of the printout: a row of a line's text, a band of the name, or an empty line.
struct Row {
    qreal height;
    std::function<void(QPainter &, qreal top)> paint;
    // Nothing on it shows (a band of the name holding only an empty
    // picture): it never begins a page, as an empty line does not.
    bool showsNothing = false;
};

// What one line of the sheet shows: its rows, which stay on one page unless
// they are more than a page holds.
struct Block {
    std::vector<Row> rows;
    // An empty line, which never begins a page.
    bool blank = false;
    // The name or a heading, which never ends a page.
    bool keepWithNext = false;

    qreal height() const
    {
        qreal sum = 0;
        for (const Row &row : rows)
            sum += row.height;
        return sum;
    }
};

std::shared_ptr<QTextLayout> wrappedLayout(const QString &text, const QFont &font, QPaintDevice &device, qreal width,
                                           qreal firstStart, qreal indent)
{
    auto layout = std::make_shared<QTextLayout>(text, font, &device);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout->setTextOption(option);
    layout->beginLayout();
    qreal y = 0;
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        const qreal x = line.lineNumber() == 0 ? firstStart : indent;
        line.setLeadingIncluded(true);
        line.setLineWidth(width - x);
        line.setPosition({x, y});
        y += line.height();
    }
    layout->endLayout();
    return layout;
}

} // namespace

// The sheet's lines laid out on pages of one size, each page with its foot line.
class Printout {
public:
    Printout(const Sheet &sheet, QPaintDevice &device, QSizeF page)
        : m_device(device), m_width(page.width()), m_height(page.height()),
          m_footFont(printFont(Weight::Regular, footPoints), &device)
    {
        sheet.forEachLine([this](const SheetLine &line) { addBlock(line); });
        // The foot line, and an empty line of its size above it.
        paginate(m_height - 2 * QFontMetricsF(m_footFont, &m_device).lineSpacing());
    }

    qsizetype pageCount() const { return qsizetype(m_pages.size()); }
    const QString &title() const { return m_title; }

    void paint(QPainter &painter, qsizetype page) const
    {
        for (const auto &[row, top] : m_pages[std::size_t(page)])
            row->paint(painter, top);
        paintFoot(painter, page);
    }

private:
    void addBlock(const SheetLine &line)
    {
        switch (line.kind) {
        case SheetLine::Kind::PageHead:
        case SheetLine::Kind::Closing: break;
        case SheetLine::Kind::Name: addName(line.text.toString()); break;
        case SheetLine::Kind::Heading:
            addText({}, line.text.toString(), printFont(Weight::Bold, headingPoints), true);
            break;
        case SheetLine::Kind::Labelled:
        case SheetLine::Kind::Item:
            addText(line.lead, line.text.toString(), printFont(Weight::Regular, textPoints), false);
            break;
        case SheetLine::Kind::Break: addBlank(); break;
        }
    }

    void addBlank()
    {
        const QFontMetricsF metrics(printFont(Weight::Regular, textPoints), &m_device);
        m_blocks.push_back({{{metrics.lineSpacing(), [](QPainter &, qreal) {}}}, true, false});
    }

    // The text's rows start after the lead (the label or the item's number),
    // the first row too, so that a word too long for any row starts beside
    // the lead instead of leaving it alone on its row.
    void addText(QLatin1StringView lead, const QString &text, const QFont &font, bool heading)
    {
        const QFont deviceFont(font, &m_device);
        const QString leadText = lead;
        const qreal leadWidth = QFontMetricsF(deviceFont, &m_device).horizontalAdvance(leadText);
        // A lead too wide to leave room beside it wraps with the text.
        const bool leadApart = leadWidth <= m_width * widestIndent;
        const qreal indent = leadApart ? leadWidth : m_width * widestIndent;
        const auto layout = wrappedLayout(leadApart ? text : leadText + text, deviceFont, m_device, m_width,
                                          leadApart ? leadWidth : 0, indent);
        const auto leadLayout =
            leadApart && !leadText.isEmpty() ? wrappedLayout(leadText, deviceFont, m_device, m_width, 0, 0) : nullptr;
        Block block;
        block.keepWithNext = heading;
        for (int i = 0; i < layout->lineCount(); ++i)
            block.rows.push_back({layout->lineAt(i).height(), [layout, leadLayout, i](QPainter &painter, qreal top) {
                                      if (i == 0 && leadLayout)
                                          leadLayout->lineAt(0).draw(&painter, {0, top});
                                      const QTextLine shown = layout->lineAt(i);
                                      shown.draw(&painter, {0, top - shown.y()});
                                  }});
        m_blocks.push_back(std::move(block));
    }

    // The name is laid out whole, as a page would show it, and then given
    // one row for each band of its lines, so that it too may run over a page.
    void addName(const QString &nameMarkup)
    {
        auto document = std::make_shared<NameDocument>(nameMarkup);
        m_title = printTitle(nameMarkup);
        document->documentLayout()->setPaintDevice(&m_device);
        document->setDefaultFont(QFont(printNameFont(), &m_device));
        document->setTextWidth(m_width);
        Block block;
        block.keepWithNext = true;
        for (const NameBand &band : nameBands(*document))
            block.rows.push_back(
                {band.bottom - band.top,
                 [document, band](QPainter &painter, qreal top) {
                     for (const auto &[textBlock, line] : band.lines) {
                         const QPointF at = document->documentLayout()->blockBoundingRect(textBlock).topLeft();
                         textBlock.layout()->lineAt(line).draw(&painter, {at.x(), at.y() + top - band.top});
                     }
                 },
                 showsNothing(band)});
        if (!block.rows.empty())
            m_blocks.push_back(std::move(block));
        // Space under the name, as a browser leaves under a heading.
        addBlank();
    }

    // Lines of the name that lie side by side (in a table) share one band.
    struct NameBand {
        qreal top;
        qreal bottom;
        std::vector<std::pair<QTextBlock, int>> lines;
    };

    // Pictures stay empty, so a band of pictures and spaces shows nothing.
    static bool showsNothing(const NameBand &band)
    {
        for (const auto &[textBlock, line] : band.lines) {
            const QTextLine shown = textBlock.layout()->lineAt(line);
            const QString text = textBlock.text().mid(shown.textStart(), shown.textLength());
            for (const QChar character : text)
                if (character != QChar::ObjectReplacementCharacter && !character.isSpace())
                    return false;
        }
        return true;
    }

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

    // What a block needs where it starts: the whole of it, or its first row
    // when it is more than a page; a heading also what must follow it on the
    // same page, up to the first line of text after it.
    qreal neededHeight(std::size_t first, qreal pageHeight) const
    {
        const auto start = [pageHeight](const Block &block) {
            const qreal whole = block.height();
            return whole <= pageHeight ? whole : block.rows.front().height;
        };
        const qreal own = start(m_blocks[first]);
        if (!m_blocks[first].keepWithNext)
            return own;
        qreal kept = m_blocks[first].height();
        for (std::size_t next = first + 1; next < m_blocks.size(); ++next) {
            const Block &block = m_blocks[next];
            if (block.blank || block.keepWithNext) {
                kept += block.height();
                continue;
            }
            kept += start(block);
            break;
        }
        return kept <= pageHeight ? kept : own;
    }

    void paginate(qreal pageHeight)
    {
        qreal y = 0;
        bool pageOpen = false;
        const auto openPage = [&] {
            m_pages.emplace_back();
            y = 0;
            pageOpen = true;
        };
        for (std::size_t index = 0; index < m_blocks.size(); ++index) {
            const Block &block = m_blocks[index];
            const qreal needed = block.blank ? block.height() : neededHeight(index, pageHeight);
            if (pageOpen && y + needed > pageHeight)
                pageOpen = false;
            // An empty line never begins a page.
            if (block.blank && (!pageOpen || m_pages.back().empty()))
                continue;
            if (!pageOpen)
                openPage();
            // Only a block longer than a page gets here with rows that do not fit.
            for (const Row &row : block.rows) {
                if (y + row.height > pageHeight && !m_pages.back().empty())
                    openPage();
                if (row.showsNothing && m_pages.back().empty())
                    continue;
                m_pages.back().emplace_back(&row, y);
                y += row.height;
            }
        }
    }

    void paintFoot(QPainter &painter, qsizetype page) const
    {
        const QFontMetricsF metrics(m_footFont, &m_device);
        const QString number = QStringLiteral("Page %1 of %2").arg(page + 1).arg(pageCount());
        const qreal numberWidth = metrics.horizontalAdvance(number);
        // Two spaces at least between the name and the number.
        const QString name = metrics.elidedText(
            m_title, Qt::ElideRight, m_width - numberWidth - metrics.horizontalAdvance(QStringLiteral("  ")));
        const qreal baseline = m_height - metrics.descent();
        painter.setFont(m_footFont);
        painter.drawText(QPointF(0, baseline), name);
        painter.drawText(QPointF(m_width - numberWidth, baseline), number);
    }

    QPaintDevice &m_device;
    qreal m_width;
    qreal m_height;
    QFont m_footFont;
    QString m_title = printTitle(QString());
    std::vector<Block> m_blocks;
    // Each page's rows, with where each starts.
    std::vector<std::vector<std::pair<const Row *, qreal>>> m_pages;
};

namespace {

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

// Paints the chosen pages; false when the progress stopped it. Throws Failure
// before anything is painted when no page is chosen or the device cannot be
// painted on.
bool paintPages(QPagedPaintDevice &device, const Printout &printout, const PageChoice &choice,
                const PageProgress &progress, const QString &cannotPaint)
{
    const std::vector<qsizetype> pages = pageSequence(choice, printout.pageCount());
    const qsizetype total = qsizetype(pages.size());
    if (progress && !progress(0, total))
        return false;
    QPainter painter;
    if (!painter.begin(&device))
        throw Failure(cannotPaint);
    for (qsizetype i = 0; i < total; ++i) {
        if (i > 0)
            device.newPage();
        printout.paint(painter, pages[std::size_t(i)]);
        if (progress && !progress(i + 1, total))
            return false;
    }
    return true;
}

} // namespace

QString printTitle(const QString &nameMarkup)
{
    // A picture shows as an object mark in Qt's plain text; a browser's title has none.
    const QString plain = NameDocument(nameMarkup).toPlainText().remove(QChar::ObjectReplacementCharacter).simplified();
    return plain.isEmpty() ? QStringLiteral("Character") : plain;
}

SheetPages::SheetPages(const Sheet &sheet, QPagedPaintDevice &device)
    : m_device(device), m_printout(std::make_unique<Printout>(
                            sheet, device, device.pageLayout().paintRectPixels(device.logicalDpiX()).size()))
{}

SheetPages::~SheetPages() = default;

const QString &SheetPages::title() const
{
    return m_printout->title();
}

qsizetype SheetPages::pageCount() const
{
    return m_printout->pageCount();
}

bool SheetPages::paint(const PageChoice &choice, const PageProgress &progress, const QString &cannotPaint) const
{
    return paintPages(m_device, *m_printout, choice, progress, cannotPaint);
}

void SheetPages::paintPage(QPainter &painter, qsizetype page) const
{
    m_printout->paint(painter, page);
}

std::optional<QByteArray> sheetPdf(const Sheet &sheet, const QPageLayout &layout, const QString &creator,
                                   const PageChoice &choice, const PageProgress &progress)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setPageLayout(layout);
        const SheetPages pages(sheet, writer);
        writer.setTitle(pages.title());
        writer.setCreator(creator);
        if (!pages.paint(choice, progress, QStringLiteral("Cannot make the PDF")))
            return std::nullopt;
    }
    return buffer.data();
}

void paintSheet(QPrinter &printer, const Sheet &sheet)
{
    SheetPages(sheet, printer).paint({}, {}, QStringLiteral("Cannot show the pages"));
}

} // namespace wyrmholt::ui
