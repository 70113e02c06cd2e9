// Starts the program as ui/main.cpp does and reports once its main window is
// shown and the event loop is idle.
#include "bench/StartupReport.h"
#include "ui/CommandLine.h"
#include "ui/Display.h"
#include "ui/Program.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    wyrmholt::ui::prepareProcess();
    if (const std::optional<int> status = wyrmholt::ui::answerCommandLine(argc, argv))
        return *status;
    const std::unique_ptr<QApplication> application = wyrmholt::ui::connectToDisplay(argc, argv);
    wyrmholt::ui::describeApplication();

    wyrmholt::ui::Program program;
    program.Form1.show();
    if (!reportWhenIdle(program.Form1))
        return 2;
    return QApplication::exec();
}
