#pragma once

#include <QString>

// What the print server (CUPS) says of a printer's queue and of the job Qt's
// print engine sent to it. Qt's printing itself reports neither.
namespace wyrmholt::ui {

// A queue's state as the server gives it.
struct QueueState {
    bool acceptingJobs = true;
    // Stopped (cupsdisable): it keeps new jobs without printing them.
    bool stopped = false;
    // Why, as the queue's keeper said it (cupsreject -r, cupsdisable -r); may be empty.
    QString reason;
};

// The state of the printer's queue (an instance "office/draft" is the queue
// "office"). Throws Failure "Cannot print on PRINTER: ..." when the server
// cannot be reached or does not know the queue.
QueueState queueState(const QString &printer);

// Throws Failure "Cannot print on PRINTER: " and the server's words, with
// the queue's reason where it has one, when the last request that Qt's print
// engine made on this thread, the job it sends as painting on a printer ends,
// failed. libcups keeps the outcome of a request for the thread that made it.
void checkJobSent(const QString &printer, const QueueState &queue);

} // namespace wyrmholt::ui
