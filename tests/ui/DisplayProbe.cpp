// Starts as the program does, up to its main window shown on the display it
// found, then names the platform that answered and ends, so that a test sees
// everything such a start prints.
#include "ui/Display.h"
#include "ui/Program.h"

#include <QGuiApplication>
#include <QtTest>
#include <cstdio>

int main(int argc, char *argv[])
{
    wyrmholt::ui::prepareProcess();
    const std::unique_ptr<QApplication> application = wyrmholt::ui::connectToDisplay(argc, argv);
    wyrmholt::ui::describeApplication();
    wyrmholt::ui::Program program;
    program.Form1.show();
    if (!QTest::qWaitForWindowExposed(&program.Form1))
        return 2;
    // The first frames, which the compositor or the X server asks for.
    QTest::qWait(200);
    std::printf("%s\n", qPrintable(QGuiApplication::platformName()));
    return 0;
}
