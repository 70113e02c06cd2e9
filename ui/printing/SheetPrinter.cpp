#include "ui/printing/SheetPrinter.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPrintEngine>
#include <QPrinter>
#include <QPrinterInfo>

#include <cstring>
#include <langinfo.h>
#include <locale.h>

namespace wyrmholt::ui {

namespace {

const QMarginsF sheetMargins(15, 15, 15, 15);

// The C library gives these items as numbers in place of a text pointer:
// it keeps each item in a union of a pointer and a 32-bit number, and
// returns the pointer member. The number is thus the first bytes of the
// pointer as it lies in memory, which the C library's own locale program
// reads through such a union. Casting the pointer's value to an integer
// instead would take the wrong half on a big-endian 64-bit machine.
unsigned paperMillimetres(nl_item item, locale_t locale)
{
    const char *value = nl_langinfo_l(item, locale);
    unsigned millimetres = 0;
    std::memcpy(&millimetres, &value, sizeof millimetres);
    return millimetres;
}

QPageSize localePaper()
{
    const QPageSize a4(QPageSize::A4);
    const locale_t locale = newlocale(LC_PAPER_MASK, "", locale_t(nullptr));
    if (!locale)
        return a4;
    const unsigned width = paperMillimetres(_NL_PAPER_WIDTH, locale);
    const unsigned height = paperMillimetres(_NL_PAPER_HEIGHT, locale);
    freelocale(locale);
    if (width == 0 || height == 0)
        return a4;
    // Letter is 215.9 by 279.4 mm, which the locale rounds to 216 by 279.
    return QPageSize(QSizeF(width, height), QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
}

QPageSize startingPaper(const QPrinter &printer)
{
    if (printer.outputFormat() == QPrinter::NativeFormat) {
        const QPageSize own = QPrinterInfo(printer).defaultPageSize();
        if (own.isValid())
            return own;
    }
    return localePaper();
}

} // namespace

std::unique_ptr<QPrinter> makeSheetPrinter(const QString &creator)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (QPrinterInfo::availablePrinterNames().isEmpty())
        printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setCreator(creator);
    printer->setPageSize(startingPaper(*printer));
    printer->setPageMargins(sheetMargins, QPageLayout::Millimeter);
    return printer;
}

QPageLayout localePageLayout()
{
    return QPageLayout(localePaper(), QPageLayout::Portrait, sheetMargins, QPageLayout::Millimeter);
}

void offerPdfFile(QPrinter &printer, const QString &path)
{
    if (printer.outputFormat() == QPrinter::PdfFormat)
        printer.setOutputFileName(path);
    else
        // Set on the engine, as a printer's own file name would turn the
        // printer into a PDF file; the dialog offers it once the user
        // chooses "Print to File (PDF)".
        printer.printEngine()->setProperty(QPrintEngine::PPK_OutputFileName, path);
}

} // namespace wyrmholt::ui
