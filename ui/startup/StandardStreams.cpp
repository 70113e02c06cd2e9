#include "ui/startup/StandardStreams.h"

#include "rules/Failure.h"
#include "sheet/StopSignals.h"
#include "ui/startup/ArgumentText.h"

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <unistd.h>

namespace wyrmholt::ui {

namespace {

// Returns 0 once every byte is written, else the error number. Waits for room
// with poll, which a stop signal's descriptor ends, rather than in a write
// that only an interrupting signal would end.
int writeWhole(int fd, QByteArrayView bytes)
{
    while (!bytes.isEmpty()) {
        pollfd watched[2] = {{fd, POLLOUT, 0}, {stopSignalDescriptor(), POLLIN, 0}};
        if (::poll(watched, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        // An error or a closed descriptor shows as ready too: the write tells which.
        if (watched[0].revents == 0) {
            if (watched[1].revents != 0)
                throw StopRequested();
            continue;
        }
        const ssize_t written = ::write(fd, bytes.data(), size_t(bytes.size()));
        if (written > 0) {
            bytes = bytes.sliced(written);
            continue;
        }
        // A write that takes nothing sets no errno.
        if (written == 0)
            return EIO;
        if (errno != EINTR && errno != EAGAIN)
            return errno;
    }
    return 0;
}

} // namespace

void writeToStandardOutput(const QString &text)
{
    if (const int error = writeWhole(STDOUT_FILENO, argumentBytes(text)))
        throw Failure(QStringLiteral("standard output: %1").arg(QString::fromLocal8Bit(std::strerror(error))));
}

void writeToStandardError(const QString &text)
{
    try {
        writeWhole(STDERR_FILENO, argumentBytes(text));
    } catch (const StopRequested &) {
        // The program ends, with the status that says why.
    }
}

} // namespace wyrmholt::ui
