#pragma once

#include <QApplication>

#include <memory>

// Connecting to a display: the platforms tried, in order, and the one line
// that says what was tried when none answers.
namespace wyrmholt::ui {

// Makes the application object on the first display that Qt can reach.
// Unless the user chose the platforms (-platform, or QT_QPA_PLATFORM), X11
// comes first and Wayland second: only on X11, Xwayland included, does a
// window go where the program places it. When no display can be reached,
// prints one line that names what was tried, or that the list named no
// platform, and ends the process with status 1, where Qt would abort it;
// nothing of Qt's or of the Wayland library's comes before that line. When a
// later platform answers, what the earlier ones said on the way is left out.
std::unique_ptr<QApplication> connectToDisplay(int &argc, char *argv[]);

} // namespace wyrmholt::ui
