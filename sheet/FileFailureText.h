#pragma once

#include <QString>

namespace wyrmholt {

// The text shown for a failed file operation, from the errno of the call that
// failed. Name errors (missing folder, a path through a file, a name too long,
// a loop of links) read as "Invalid filename": every call of the file writing
// that can report them names the target or its folder.
QString fileFailureText(int posixError);

} // namespace wyrmholt
