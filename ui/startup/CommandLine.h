#pragma once

#include <optional>

namespace wyrmholt::ui {

// Reads the command line before anything needs a display. Prints the help or
// the version to standard output, or writes random characters' sheets, or
// complains on standard error in two lines, and returns the exit status then;
// returns none when the windows should open.
std::optional<int> answerCommandLine(int argc, char *argv[]);

} // namespace wyrmholt::ui
