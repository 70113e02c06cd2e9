#include "sheet/StopSignals.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <initializer_list>
#include <unistd.h>

namespace wyrmholt {

namespace {

volatile std::sig_atomic_t caught = 0;
// The two ends of the pipe the handler writes to; the reading end is the one
// waits watch. Both never block: a full pipe is readable enough.
int stopPipe[2] = {-1, -1};

extern "C" void noteStopSignal(int signal)
{
    const int savedError = errno;
    if (caught == 0)
        caught = signal;
    const char byte = 0;
    [[maybe_unused]] const ssize_t written = ::write(stopPipe[1], &byte, 1);
    errno = savedError;
}

} // namespace

void catchStopSignals()
{
    // Without the pipe, no wait could see the request: the signals keep
    // ending the program at once, as they do by default.
    if (stopPipe[0] < 0 && ::pipe2(stopPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    struct sigaction action {};
    action.sa_handler = noteStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        // One ignored from the start stays ignored: nohup ignores SIGHUP so
        // that a run outlives the terminal, a shell SIGINT for a command it
        // runs in the background.
        struct sigaction inherited {};
        if (::sigaction(signal, nullptr, &inherited) == 0 && inherited.sa_handler != SIG_IGN)
            ::sigaction(signal, &action, nullptr);
    }
}

int caughtStopSignal()
{
    return caught;
}

int stopSignalDescriptor()
{
    return stopPipe[0];
}

const char *StopRequested::what() const noexcept
{
    return "stopped by a signal";
}

} // namespace wyrmholt
