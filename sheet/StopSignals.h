#pragma once

#include <exception>

// SIGTERM, SIGINT and SIGHUP ask the program to end. Once they are caught,
// the handler only notes the signal and makes a descriptor readable; the
// program looks at the note between steps, and every wait of its own (a save
// onto a pipe, a write to standard output) watches the descriptor too, so
// that no wait outlasts the request.
namespace wyrmholt {

// Puts the handlers in place, without SA_RESTART: a blocking call that a
// stop signal interrupts returns EINTR, so that nothing holds the program
// past it. A signal the program was started with ignored stays ignored.
// Called once, at the start of a run that honours the request.
void catchStopSignals();

// The number of the first stop signal caught, 0 while none was.
int caughtStopSignal();

// Readable from the first stop signal on, and never read from, so that every
// wait that watches it sees the request; -1 until catchStopSignals().
int stopSignalDescriptor();

// Thrown where the program gives a save or a write up because a stop signal
// came; what was given up is left as a failure would leave it. Not a
// failure: there is nothing to report, the program ends right after.
class StopRequested : public std::exception {
public:
    const char *what() const noexcept override;
};

} // namespace wyrmholt
