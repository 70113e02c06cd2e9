#pragma once

#include <QWidget>

#include <array>
#include <memory>

// The floor for start-up: the program's five windows built plainly in Qt,
// with the same controls, captions, fonts and geometry and nothing behind
// them (no handlers, keys, names or models of the program's own). The
// main window first, then nonweapon proficiencies, About, weapon
// proficiencies and equipment, as the program makes them. plain_windows_match
// checks that each draws exactly as the program's window does.
using PlainWindows = std::array<std::unique_ptr<QWidget>, 5>;

PlainWindows buildPlainWindows();
