#pragma once

#include <QByteArray>
#include <QString>

class QPrinter;

// A print job sent to the print server (CUPS) by the program itself, so that
// a refusal is known and shown: Qt's printing reports none.
namespace wyrmholt::ui {

// Sends the PDF to the printer the print dialog chose, as one job titled
// `title`, with the dialog's choices that the PDF does not hold itself: the
// paper, copies and collation, two-sided printing, and the job options of
// the dialog's properties. Throws Failure "Cannot print on PRINTER: REASON",
// with the server's reason, when the server cannot be reached or refuses or
// fails the job; a job the server refused is not left behind.
void sendPrintJob(const QPrinter &printer, const QString &title, const QByteArray &pdf);

} // namespace wyrmholt::ui
