#include "sheet/FileFailureText.h"

#include <cerrno>

namespace wyrmholt {

QString fileFailureText(int posixError)
{
    switch (posixError) {
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY: return QStringLiteral("File access denied");
    case ENOENT:
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return QStringLiteral("Invalid filename");
    case EMFILE:
    case ENFILE: return QStringLiteral("Too many open files");
    case ENOSPC:
    case EDQUOT: return QStringLiteral("I/O error 112");
    default:
        // Straight to the number: errno 5 (EIO) must not read as the
        // "File access denied" of the old code 5.
        return QStringLiteral("I/O error %1").arg(posixError);
    }
}

} // namespace wyrmholt
