// Starts as the program does, up to its main window shown on the display it
// found, then names the platform that answered and ends, so that a test sees
// everything such a start prints.
#include "ui/startup/Program.h"
#include "ui/startup/Startup.h"

#include <QGuiApplication>
#include <QtTest>
#include <cstdio>

namespace {

// The event loop starts once the start-up's hook returns, so its end is queued.
void endEventLoopWith(int status)
{
    QMetaObject::invokeMethod(
        qApp, [status] { QCoreApplication::exit(status); }, Qt::QueuedConnection);
}

} // namespace

int main(int argc, char *argv[])
{
    return wyrmholt::ui::runProgram(argc, argv, [](wyrmholt::ui::Program &program) {
        if (!QTest::qWaitForWindowExposed(&program.Form1)) {
            endEventLoopWith(2);
            return;
        }
        // The first frames, which the compositor or the X server asks for.
        QTest::qWait(200);
        std::printf("%s\n", qPrintable(QGuiApplication::platformName()));
        std::fflush(stdout);
        endEventLoopWith(0);
    });
}
