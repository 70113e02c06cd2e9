#pragma once

#include <functional>

// The program's run from start to end, as main has it.
namespace wyrmholt::ui {

class Program;

// Prepares the process, catches the stop signals, answers the command line
// or connects to a display, names the application, builds the program with
// its five windows, shows the main window and runs the event loop until the
// program ends; returns the exit status. `shown`, when given, is called once the main window has been
// shown, right before the event loop starts.
int runProgram(int argc, char *argv[], const std::function<void(Program &)> &shown = {});

} // namespace wyrmholt::ui
