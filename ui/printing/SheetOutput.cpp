#include "ui/printing/SheetOutput.h"

#include "sheet/FileReplacement.h"
#include "ui/printing/PrintJob.h"

#include <QBuffer>
#include <QPdfWriter>
#include <QPrinter>

#include <optional>

namespace wyrmholt::ui {

namespace {

// Copies are painted only where the printer does not make them itself.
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

// A PDF made in memory, and the title it carries.
struct TitledPdf {
    QByteArray bytes;
    QString title;
};

std::optional<TitledPdf> titledPdf(const Sheet &sheet, const QPrinter &printer, const PageProgress &progress)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QString title;
    {
        QPdfWriter writer(&buffer);
        writer.setPageLayout(printer.pageLayout());
        const SheetPages pages(sheet, writer);
        title = pages.title();
        writer.setTitle(title);
        writer.setCreator(printer.creator());
        if (!pages.paint(pageChoiceOf(printer), progress, QStringLiteral("Cannot make the PDF")))
            return std::nullopt;
    }
    return TitledPdf{buffer.data(), title};
}

} // namespace

bool printSheet(QPrinter &printer, const Sheet &sheet, const PageProgress &progress)
{
    // The job is titled as its PDF is, from the one printout made for it.
    const std::optional<TitledPdf> pdf = titledPdf(sheet, printer, progress);
    if (!pdf)
        return false;
    if (printer.outputFormat() == QPrinter::PdfFormat)
        replaceFileContents(printer.outputFileName(), pdf->bytes);
    else
        sendPrintJob(printer, pdf->title, pdf->bytes);
    return true;
}

} // namespace wyrmholt::ui
