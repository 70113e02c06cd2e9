#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

class QPrinter;
class QWidget;

// Printing, which lives in a module of the program's own that is loaded at
// the first print, so that Qt's print support is neither loaded nor bound
// while the program starts. The program reaches the module only through
// these interfaces, whose calls go through their tables of virtual functions,
// and through its one entry; a failure comes back as its text, not as an
// exception of the module's own.
namespace wyrmholt::ui {

// The main window's printer, made at the first print, as finding the printers
// takes a while; it keeps the user's choices in the print dialog for the rest
// of the run.
class SheetPrinter {
public:
    virtual ~SheetPrinter() = default;

    // The printer to offer in the print dialog. Where no printer is installed
    // it writes a PDF: character.pdf in this folder.
    virtual QPrinter &offered(const QString &pdfFolder) = 0;
    // Prints the sheet (the bytes sheetBytes() made) as the print dialog left
    // the printer (see printSheet). The failure's text, if it failed.
    virtual std::optional<QString> print(const QByteArray &sheet) = 0;
};

class PrintModule {
public:
    virtual ~PrintModule() = default;

    virtual std::unique_ptr<SheetPrinter> makePrinter() const = 0;
    // The system's print dialog for this printer; whether the user chose to print.
    virtual bool askPrint(QWidget *parent, QPrinter &printer) const = 0;
};

// The module, loaded from the program's private folder at the first call and
// kept for the rest of the run. Throws Failure, saying why, when it cannot be
// loaded; the next call tries again.
const PrintModule &printModule();

} // namespace wyrmholt::ui

// The module's entry, the one name it shows: its printing, which lives as
// long as the process.
extern "C" const wyrmholt::ui::PrintModule *wyrmholtPrintModule();
