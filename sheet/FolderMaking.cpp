#include "sheet/FolderMaking.h"

#include "rules/Failure.h"
#include "sheet/FileFailureText.h"

#include <cerrno>
#include <sys/stat.h>

namespace wyrmholt {

namespace {

bool isFolder(const QByteArray &path)
{
    struct stat status {};
    return ::stat(path.constData(), &status) == 0 && S_ISDIR(status.st_mode);
}

} // namespace

void makeFolderWithParents(const QByteArray &path)
{
    // Each folder on the way, from the first: "a/b/c" makes "a", "a/b", "a/b/c".
    for (qsizetype end = 0; end < path.size();) {
        const qsizetype slash = path.indexOf('/', end + 1);
        end = slash < 0 ? path.size() : slash;
        const QByteArray folder = path.left(end);
        if (folder.isEmpty() || folder.endsWith('/') || ::mkdir(folder.constData(), 0777) == 0)
            continue;
        const int error = errno;
        if (error != EEXIST)
            throw Failure(fileFailureText(error));
        if (!isFolder(folder))
            throw Failure(fileFailureText(ENOTDIR));
    }
}

} // namespace wyrmholt
