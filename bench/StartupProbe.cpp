// Starts the program as ui/main.cpp does and reports once its main window is
// shown and the event loop is idle.
#include "bench/StartupReport.h"
#include "ui/Program.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    wyrmholt::ui::describeApplication();

    wyrmholt::ui::Program program;
    program.Form1.show();
    if (!reportWhenIdle(program.Form1))
        return 2;
    return app.exec();
}
