#include "ui/printing/SheetOutput.h"

#include "sheet/FileReplacement.h"
#include "ui/printing/PrintQueue.h"

#include <QPrinter>

#include <optional>

namespace wyrmholt::ui {

namespace {

// The pages the dialog chose, as a Qt program paints them: the printer makes
// the copies it can make itself, and the job then asks for them.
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

// The job's name may hold at most 255 bytes: the title is cut short between
// characters where it is longer.
QString jobName(const QString &title)
{
    constexpr qsizetype longest = 255;
    qsizetype bytes = 0;
    qsizetype at = 0;
    while (at < title.size()) {
        const qsizetype length = title.at(at).isHighSurrogate() && at + 1 < title.size() ? 2 : 1;
        const qsizetype size = title.sliced(at, length).toUtf8().size();
        if (bytes + size > longest)
            break;
        bytes += size;
        at += length;
    }
    return title.first(at);
}

QString waitingNotice(const QString &printer, const QueueState &queue)
{
    QString notice = QStringLiteral("The print job waits on %1, which is stopped").arg(printer);
    if (!queue.reason.isEmpty())
        notice += QStringLiteral(": ") + queue.reason;
    return notice.endsWith(u'.') ? notice : notice + u'.';
}

PrintOutcome printToFile(QPrinter &printer, const Sheet &sheet, const PageProgress &progress)
{
    const std::optional<QByteArray> pdf =
        sheetPdf(sheet, printer.pageLayout(), printer.creator(), pageChoiceOf(printer), progress);
    if (!pdf)
        return {};
    replaceFileContents(printer.outputFileName(), *pdf);
    return {true, {}};
}

PrintOutcome printToQueue(QPrinter &printer, const Sheet &sheet, const PageProgress &progress)
{
    const QString name = printer.printerName();
    const QueueState queue = queueState(name);
    const PageChoice choice = pageChoiceOf(printer);
    // Qt's engine sends the job as painting ends, and it cannot take a job
    // back (its QPrinter::abort() does nothing): so the pages are first
    // made in memory under the progress, where a Cancel loses nothing.
    if (progress && !sheetPdf(sheet, printer.pageLayout(), printer.creator(), choice, progress))
        return {};
    // The file the dialog offered (offerPdfFile) is no output of a printer:
    // Qt's engine would write the job into it instead of sending it.
    printer.setOutputFileName(QString());
    const SheetPages pages(sheet, printer);
    printer.setDocName(jobName(pages.title()));
    pages.paint(choice, {}, QStringLiteral("Cannot print on %1").arg(name));
    // Painting has ended and the job is sent, on this thread.
    checkJobSent(name, queue);
    return {true, queue.stopped ? waitingNotice(name, queue) : QString()};
}

} // namespace

PrintOutcome printSheet(QPrinter &printer, const Sheet &sheet, const PageProgress &progress)
{
    return printer.outputFormat() == QPrinter::PdfFormat ? printToFile(printer, sheet, progress)
                                                         : printToQueue(printer, sheet, progress);
}

} // namespace wyrmholt::ui
