#pragma once

#include <QString>

namespace wyrmholt::ui {

// The program's name: the main window's caption, the application name, and
// the caption of every message box.
inline const QString applicationTitle = QStringLiteral("Wyrmholt Character Generator");

} // namespace wyrmholt::ui
