#pragma once

#include "sheet/StopSignals.h"

#include <QByteArray>
#include <QString>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <sys/types.h>
#include <unistd.h>

namespace wyrmholt {

// The calls that carry the bytes to the disk. Tests replace them to make the
// disk fill up, a write come back short, the folder refuse a new file or the
// rename, or to see what was asked in which order; by default they are the
// system's.
struct FileDataCalls {
    // Sets errno and returns -1 on failure, as mkostemp does.
    std::function<int(char *pathTemplate, int flags)> makeTemporary = ::mkostemp;
    // Returns the error number itself, as posix_fallocate does.
    std::function<int(int fd, off_t offset, off_t length)> reserve = ::posix_fallocate;
    std::function<ssize_t(int fd, const void *data, size_t size)> write = ::write;
    std::function<int(int fd, off_t length)> truncate = ::ftruncate;
    // Flushes the new file, and the folder after the rename.
    std::function<int(int fd)> fsync = ::fsync;
    std::function<int(int fd)> close = ::close;
    std::function<int(const char *from, const char *to)> rename = ::rename;
    // A descriptor of the folder to flush, or -1 with errno set.
    std::function<int(const char *path)> openFolder = [](const char *path) {
        return ::open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    };
    // How long a pipe or a device may take no byte at all before the write
    // gives up with EAGAIN.
    std::chrono::milliseconds stallLimit = std::chrono::seconds(5);
    // Readable once the program is asked to end: a pipe or a device that
    // keeps the write waiting is given up then, with StopRequested.
    int stopDescriptor = stopSignalDescriptor();
};

// Gives the file at path exactly these contents, so that a failure leaves an
// existing file as it was: the bytes go to a new file in the same folder,
// which is flushed to disk and renamed over the target; the folder is flushed
// then too, so that the rename itself survives a power cut. A symbolic link at
// path has the file it points to replaced (created, if the link dangles). A
// replaced file keeps its permissions; a new one gets those of any newly
// created file. An existing file the user may not write is refused.
//
// Written in place instead: a target that is not a regular file (a device, a
// pipe), which renaming would replace rather than write to, and a regular
// target that may be written in a folder that refuses, for lack of permission,
// a new file or the rename over the target (a sticky folder of another
// user's); the new file is removed first. A regular file written in place
// first has room reserved for the whole new contents, so that a full disk
// fails before any earlier byte is overwritten; it is cut to the new length
// only after the write; its own flush makes it safe. Any other failure to make
// the new file leaves the target as it was. A pipe or a device never holds the
// program: one that nobody reads fails at once instead of waiting for a
// reader, and one that takes no byte for the stall limit fails with EAGAIN;
// a reader that leaves fails it with EPIPE (SIGPIPE must be ignored). A
// stop signal that comes while it waits gives the write up (StopRequested).
//
// Throws Failure with the text of fileFailureText() for the errno of the call
// that failed; when only the folder's flush failed, the new contents are in
// place but not known to be safe.
void replaceFileContents(const QString &path, const QByteArray &contents, const FileDataCalls &calls = {});
// The same for a path given as the bytes of its name, as the command line and
// the system give them: no decoding can make it name another file.
void replaceFileContents(const QByteArray &path, const QByteArray &contents, const FileDataCalls &calls = {});

} // namespace wyrmholt
