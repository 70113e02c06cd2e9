#pragma once

#include <QString>

// Standard output and standard error as the command line writes to them:
// straight to the descriptor, each text whole before the call returns, so
// that nothing waits in a buffer for a signal or an exit to lose it. Text is
// written as argumentText() bytes: a name given in bytes is printed as given.
namespace wyrmholt::ui {

// Throws Failure "standard output: REASON" (the system's words) when standard
// output cannot take the text (a full device, a reader that has left: EPIPE,
// since SIGPIPE is ignored), and StopRequested when a stop signal has come and
// standard output keeps the text waiting. Text that standard output can take
// is written even after a stop signal.
void writeToStandardOutput(const QString &text);

// The same to standard error, whose failure has nowhere to be told.
void writeToStandardError(const QString &text);

} // namespace wyrmholt::ui
