#include "sheet/FileReplacement.h"

#include "rules/Failure.h"
#include "sheet/FileFailureText.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace wyrmholt {

namespace {

// The kernel's own limit on links followed in one lookup.
constexpr int maxLinkHops = 40;

[[noreturn]] void fail(int posixError)
{
    throw Failure(fileFailureText(posixError));
}

struct Target {
    QByteArray path;
    std::optional<struct stat> existing;
};

QByteArray folderOf(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    if (slash == 0)
        return QByteArrayLiteral("/");
    return path.left(slash);
}

// Follows links at the last component only: folders on the way are resolved
// by the kernel in every call that names the file.
Target resolveTarget(const QByteArray &path)
{
    Target target{path, std::nullopt};
    for (int hops = 0;; ++hops) {
        struct stat status {};
        if (::lstat(target.path.constData(), &status) != 0) {
            if (errno == ENOENT)
                return target;
            fail(errno);
        }
        if (!S_ISLNK(status.st_mode)) {
            target.existing = status;
            return target;
        }
        if (hops == maxLinkHops)
            fail(ELOOP);
        QByteArray link(status.st_size > 0 ? qsizetype(status.st_size) + 1 : PATH_MAX, Qt::Uninitialized);
        const ssize_t length = ::readlink(target.path.constData(), link.data(), size_t(link.size()));
        if (length < 0)
            fail(errno);
        link.truncate(length);
        target.path = link.startsWith('/') ? link : folderOf(target.path) + '/' + link;
    }
}

mode_t newFileMode()
{
    // Reading the mask means setting it; the program has a single thread.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

class OpenFile {
public:
    explicit OpenFile(int fd, const FileDataCalls &calls) : m_fd(fd), m_calls(calls) {}
    OpenFile(const OpenFile &) = delete;
    OpenFile &operator=(const OpenFile &) = delete;
    ~OpenFile()
    {
        if (m_fd >= 0)
            m_calls.close(m_fd);
    }

    int fd() const { return m_fd; }

    // A regular file blocks until the bytes are taken; a pipe or a device,
    // opened without blocking, is waited for with poll, and given up on when
    // no byte at all went through for the stall limit.
    void writeAll(const QByteArray &contents)
    {
        using Clock = std::chrono::steady_clock;
        const char *data = contents.constData();
        size_t left = size_t(contents.size());
        Clock::time_point giveUp = Clock::now() + m_calls.stallLimit;
        while (left > 0) {
            const ssize_t written = m_calls.write(m_fd, data, left);
            if (written > 0) {
                data += written;
                left -= size_t(written);
                giveUp = Clock::now() + m_calls.stallLimit;
                continue;
            }
            // A write that takes nothing sets no errno: what it holds then is
            // an earlier call's code.
            if (written == 0)
                fail(EIO);
            if (errno == EINTR)
                continue;
            if (errno != EAGAIN)
                fail(errno);
            waitForRoom(giveUp);
        }
    }

    // EINVAL: a device, a pipe or a folder whose file system has nothing to
    // flush for it.
    void flushToDisk()
    {
        if (m_calls.fsync(m_fd) != 0 && errno != EINVAL)
            fail(errno);
    }

    // The descriptor is gone even when close reports a failure, so it is
    // never closed twice.
    void close()
    {
        const int fd = m_fd;
        m_fd = -1;
        if (m_calls.close(fd) != 0)
            fail(errno);
    }

private:
    // Returns once the descriptor has room; fails with EAGAIN at giveUp, and
    // gives up as soon as the stop descriptor turns readable. A reader that
    // has left shows as room: the next write fails with EPIPE. Any other
    // signal that interrupts the wait only makes it look again.
    void waitForRoom(std::chrono::steady_clock::time_point giveUp) const
    {
        for (;;) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(giveUp - std::chrono::steady_clock::now());
            if (left.count() <= 0)
                fail(EAGAIN);
            pollfd watched[2] = {{m_fd, POLLOUT, 0}, {m_calls.stopDescriptor, POLLIN, 0}};
            const int ready = ::poll(watched, 2, int(std::min<std::chrono::milliseconds::rep>(left.count(), INT_MAX)));
            if (ready < 0 && errno != EINTR)
                fail(errno);
            if (ready <= 0)
                continue;
            if (watched[1].revents != 0)
                throw StopRequested();
            return;
        }
    }

    int m_fd;
    const FileDataCalls &m_calls;
};

int openForWriting(const Target &target, int flags)
{
    const int fd = ::open(target.path.constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY | flags);
    if (fd < 0)
        fail(errno);
    return fd;
}

// A device or a pipe takes the bytes as they come; there is nothing to keep.
// It is opened and written without blocking: a pipe that nobody reads fails at
// once (ENXIO) and one whose reader stops reading fails after the stall limit,
// instead of holding the window.
void writeToStream(const Target &target, const QByteArray &contents, const FileDataCalls &calls)
{
    OpenFile file(openForWriting(target, O_TRUNC | O_NONBLOCK), calls);
    file.writeAll(contents);
    file.flushToDisk();
    file.close();
}

// The earlier contents are overwritten only once the disk has room for all of
// the new ones, and cut only after they are written.
void overwriteRegularFile(const Target &target, const QByteArray &contents, const FileDataCalls &calls)
{
    OpenFile file(openForWriting(target, 0), calls);
    const off_t length = off_t(contents.size());
    if (length > 0) {
        const int error = calls.reserve(file.fd(), 0, length);
        if (error != 0)
            fail(error);
    }
    file.writeAll(contents);
    if (calls.truncate(file.fd(), length) != 0)
        fail(errno);
    file.flushToDisk();
    file.close();
}

bool refusedForPermission(int posixError)
{
    return posixError == EACCES || posixError == EPERM;
}

// Removes the new file unless it has taken the target's place.
class TemporaryName {
public:
    explicit TemporaryName(QByteArray path) : m_path(std::move(path)) {}
    TemporaryName(const TemporaryName &) = delete;
    TemporaryName &operator=(const TemporaryName &) = delete;
    ~TemporaryName()
    {
        if (!m_renamed)
            ::unlink(m_path.constData());
    }

    // Returns the error number when the folder refuses the rename for lack of
    // permission (a sticky folder and a target of another user's); throws on
    // any other failure.
    int renameTo(const QByteArray &target, const FileDataCalls &calls)
    {
        if (calls.rename(m_path.constData(), target.constData()) != 0) {
            if (refusedForPermission(errno))
                return errno;
            fail(errno);
        }
        m_renamed = true;
        return 0;
    }

private:
    QByteArray m_path;
    bool m_renamed = false;
};

// The rename is an entry of the folder: until the folder is flushed, a power
// cut may bring the earlier file back.
void flushFolder(const QByteArray &folder, const FileDataCalls &calls)
{
    const int fd = calls.openFolder(folder.constData());
    if (fd < 0)
        fail(errno);
    OpenFile opened(fd, calls);
    opened.flushToDisk();
    opened.close();
}

// Returns 0 once the new file has taken the target's place, or the error
// number when the folder refuses, for lack of permission, to make the new file
// or to rename it; no new file is left then. Throws on any other failure.
int replaceThroughNewFile(const Target &target, const QByteArray &contents, const FileDataCalls &calls)
{
    const QByteArray folder = folderOf(target.path);
    QByteArray temporaryPath = (folder.endsWith('/') ? folder : folder + '/') + ".wyrmholt-XXXXXX";
    const int fd = calls.makeTemporary(temporaryPath.data(), O_CLOEXEC);
    if (fd < 0) {
        if (refusedForPermission(errno))
            return errno;
        fail(errno);
    }
    TemporaryName temporary(temporaryPath);
    OpenFile file(fd, calls);
    const mode_t mode = target.existing ? target.existing->st_mode & 07777 : newFileMode();
    if (::fchmod(file.fd(), mode) != 0)
        fail(errno);
    file.writeAll(contents);
    file.flushToDisk();
    file.close();
    const int refusal = temporary.renameTo(target.path, calls);
    if (refusal == 0)
        flushFolder(folder, calls);
    return refusal;
}

} // namespace

void replaceFileContents(const QString &path, const QByteArray &contents, const FileDataCalls &calls)
{
    replaceFileContents(QFile::encodeName(path), contents, calls);
}

void replaceFileContents(const QByteArray &path, const QByteArray &contents, const FileDataCalls &calls)
{
    const Target target = resolveTarget(path);
    if (target.existing) {
        if (S_ISDIR(target.existing->st_mode))
            fail(EISDIR);
        if (::faccessat(AT_FDCWD, target.path.constData(), W_OK, AT_EACCESS) != 0)
            fail(errno);
        if (!S_ISREG(target.existing->st_mode)) {
            writeToStream(target, contents, calls);
            return;
        }
    }
    const int refusal = replaceThroughNewFile(target, contents, calls);
    if (refusal == 0)
        return;
    if (!target.existing)
        fail(refusal);
    overwriteRegularFile(target, contents, calls);
}

} // namespace wyrmholt
