#pragma once

#include <QByteArray>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <sys/types.h>
#include <unistd.h>

namespace wyrmholt {

// The calls that carry the bytes to the disk. Tests replace them to make the
// disk fill up, a write come back short or the folder refuse a new file or the
// rename; by default they are the system's.
struct FileDataCalls {
    // Sets errno and returns -1 on failure, as mkostemp does.
    std::function<int(char *pathTemplate, int flags)> makeTemporary = ::mkostemp;
    // Returns the error number itself, as posix_fallocate does.
    std::function<int(int fd, off_t offset, off_t length)> reserve = ::posix_fallocate;
    std::function<ssize_t(int fd, const void *data, size_t size)> write = ::write;
    std::function<int(int fd, off_t length)> truncate = ::ftruncate;
    std::function<int(int fd)> fsync = ::fsync;
    std::function<int(int fd)> close = ::close;
    std::function<int(const char *from, const char *to)> rename = ::rename;
};

// Gives the file at path exactly these contents, so that a failure leaves an
// existing file as it was: the bytes go to a new file in the same folder,
// which is flushed to disk and renamed over the target. A symbolic link at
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
// only after the write. Any other failure to make the new file leaves the
// target as it was. A pipe that nobody reads fails at once instead of
// waiting for a reader.
//
// Throws Failure with the text of fileFailureText() for the errno of the call
// that failed.
void replaceFileContents(const QString &path, const QByteArray &contents, const FileDataCalls &calls = {});

} // namespace wyrmholt
