// The printing module: the main window's printer and the print dialog, with
// Qt's print support, which only this module links.
#include "ui/PrintModule.h"

#include "rules/Failure.h"
#include "ui/SheetPrintout.h"

#include <QDir>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace wyrmholt::ui {

namespace {

class QtSheetPrinter final : public SheetPrinter {
public:
    QtSheetPrinter() : m_printer(QPrinter::HighResolution)
    {
        if (QPrinterInfo::availablePrinterNames().isEmpty())
            m_printer.setOutputFormat(QPrinter::PdfFormat);
        m_printer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    }

    QPrinter &offered(const QString &pdfFolder) override
    {
        if (m_printer.outputFormat() == QPrinter::PdfFormat)
            m_printer.setOutputFileName(QDir(pdfFolder).filePath(QStringLiteral("character.pdf")));
        return m_printer;
    }

    std::optional<QString> print(const QByteArray &sheet) override
    {
        try {
            printSheet(m_printer, sheet);
        } catch (const Failure &failure) {
            return failure.text();
        }
        return std::nullopt;
    }

private:
    QPrinter m_printer;
};

class QtPrintModule final : public PrintModule {
public:
    std::unique_ptr<SheetPrinter> makePrinter() const override { return std::make_unique<QtSheetPrinter>(); }

    bool askPrint(QWidget *parent, QPrinter &printer) const override
    {
        QPrintDialog dialog(&printer, parent);
        return dialog.exec() == QDialog::Accepted;
    }
};

} // namespace

} // namespace wyrmholt::ui

extern "C" Q_DECL_EXPORT const wyrmholt::ui::PrintModule *wyrmholtPrintModule()
{
    static const wyrmholt::ui::QtPrintModule module;
    return &module;
}
