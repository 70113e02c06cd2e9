// Starts the program as ui/main.cpp does and reports once its main window is
// shown and the event loop is idle.
#include "bench/StartupReport.h"
#include "ui/startup/Program.h"
#include "ui/startup/Startup.h"

int main(int argc, char *argv[])
{
    const std::optional<long long> launchedAt = launchTime();
    if (!launchedAt)
        return 2;
    return wyrmholt::ui::runProgram(
        argc, argv, [&](wyrmholt::ui::Program &program) { reportWhenIdle(program.Form1, *launchedAt); });
}
