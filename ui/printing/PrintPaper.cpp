#include "ui/printing/PrintPaper.h"

#include <QPrinter>
#include <QPrinterInfo>

#include <cstring>
#include <langinfo.h>
#include <locale.h>

namespace wyrmholt::ui {

namespace {

// The C library gives these items as numbers in place of a text pointer.
unsigned paperMillimetres(nl_item item, locale_t locale)
{
    const char *value = nl_langinfo_l(item, locale);
    unsigned millimetres = 0;
    std::memcpy(&millimetres, &value, sizeof millimetres);
    return millimetres;
}

} // namespace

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

} // namespace wyrmholt::ui
