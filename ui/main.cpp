#include "ui/CommandLine.h"
#include "ui/Program.h"

#include <QApplication>

#include <cstdio>

namespace {

// Without a display Qt would stop with a toolkit error; say plainly what is missing.
bool displayMissing()
{
    return qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
        && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

} // namespace

int main(int argc, char *argv[])
{
    wyrmholt::ui::prepareProcess();
    if (const std::optional<int> status = wyrmholt::ui::answerCommandLine(argc, argv))
        return *status;
    if (displayMissing()) {
        std::fputs("wyrmholt: no display to show the window on (neither DISPLAY nor WAYLAND_DISPLAY is set); "
                   "start it from a desktop session.\n",
                   stderr);
        return 1;
    }

    QApplication app(argc, argv);
    wyrmholt::ui::describeApplication();

    wyrmholt::ui::Program program;
    program.Form1.show();
    return app.exec();
}
