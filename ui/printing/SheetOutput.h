#pragma once

#include "sheet/Sheet.h"
#include "ui/printing/SheetPrintout.h"

#include <QString>

class QPrinter;

// Where the printed sheet goes: a PDF file or a printer, as the print dialog
// left the printer.
namespace wyrmholt::ui {

struct PrintOutcome {
    // False when the progress stopped the print: nothing was written or sent.
    bool printed = false;
    // What the user should know of a job that was sent, such as that it
    // waits on a stopped printer; empty when nothing.
    QString notice;
};

// Prints the sheet as the print dialog left the printer. To a PDF file, the
// pages are made in memory with the printer's creator as the PDF's and the
// file is written as a sheet is (replaceFileContents). To a printer, the
// pages are painted on it and Qt's print engine sends them as one job, with
// every choice of the print dialog. A print the progress stops writes
// nothing and sends nothing. Throws Failure, also when the print server
// refuses the job ("Cannot print on PRINTER: ...").
PrintOutcome printSheet(QPrinter &printer, const Sheet &sheet, const PageProgress &progress = {});

} // namespace wyrmholt::ui
