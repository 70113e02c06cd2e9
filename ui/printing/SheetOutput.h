#pragma once

#include "sheet/Sheet.h"
#include "ui/printing/SheetPrintout.h"

class QPrinter;

// Where the printed sheet goes: a PDF file or a printer, as the print dialog
// left the printer.
namespace wyrmholt::ui {

// Prints the sheet as the print dialog left the printer, with the printer's
// creator as the PDF's: to a PDF file, which is written as a sheet is
// (replaceFileContents), or as one job to the printer. The pages are made in
// memory first, so a print the progress stops writes nothing and sends
// nothing. Returns whether it printed; throws Failure.
bool printSheet(QPrinter &printer, const Sheet &sheet, const PageProgress &progress = {});

} // namespace wyrmholt::ui
