/*
 * Runs the start-up steps in a fixed order; a command line that is answered outright returns its
 * status before any display is opened.
 */
#include "ui/startup/Startup.h"

#include "sheet/StopSignals.h"
#include "ui/startup/CommandLine.h"
#include "ui/startup/DisplayConnection.h"
#include "ui/startup/Program.h"

namespace wyrmholt::ui {

int runProgram(int argc, char *argv[], const std::function<void(Program &)> &shown)
{
    prepareProcess();
    catchStopSignals();
    if (const std::optional<int> status = answerCommandLine(argc, argv))
        return *status;

    // Declared before the program, so that the windows are destroyed while the application still
    // exists.
    const std::unique_ptr<QApplication> application = connectToDisplay(argc, argv);
    describeApplication();

    Program program;
    program.Form1.show();
    if (shown)
        shown(program);
    return QApplication::exec();
}

} // namespace wyrmholt::ui
