#pragma once

#include <QPageSize>

class QPrinter;

// The paper a print starts on, before the print dialog's properties choose
// another.
namespace wyrmholt::ui {

// The paper of the user's locale, as the C library reads it from the
// environment now (LC_ALL, LC_PAPER, LANG): US Letter in the United States
// and Canada, A4 in most other places; A4 when the locale is not installed.
QPageSize localePaper();

// A printer's own default paper, as Qt gives it; the locale's paper for a PDF
// file, and for a printer that names no paper of its own (a raw queue).
QPageSize startingPaper(const QPrinter &printer);

} // namespace wyrmholt::ui
