#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <sys/types.h>

namespace wyrmholt {

// The calls that carry the bytes to the disk. Tests replace them to make the
// disk fill up or a write come back short; by default they are the system's.
struct FileDataCalls {
    std::function<ssize_t(int fd, const void *data, size_t size)> write = ::write;
    std::function<int(int fd)> fsync = ::fsync;
    std::function<int(int fd)> close = ::close;
};

// Gives the file at path exactly these contents, so that a failure leaves an
// existing file as it was: the bytes go to a new file in the same folder,
// which is flushed to disk and renamed over the target. A symbolic link at
// path has the file it points to replaced (created, if the link dangles). A
// replaced file keeps its permissions; a new one gets those of any newly
// created file. An existing file the user may not write is refused.
//
// Written in place instead, truncated first, so that a failure loses the
// earlier contents: a target that can be written when no new file can be made
// in its folder, and a target that is not a regular file (a device, a pipe),
// which renaming would replace rather than write to.
//
// Throws Failure with the text of fileFailureText() for the errno of the call
// that failed.
void replaceFileContents(const QString &path, const QByteArray &contents,
                         const FileDataCalls &calls = {});

} // namespace wyrmholt
