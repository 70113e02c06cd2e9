// The bare window with one line of text in Qt's default font: what drawing
// any text at all adds to start-up (the font database and one font).
#include "bench/StartupReport.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char *argv[])
{
    const std::optional<long long> launchedAt = launchTime();
    if (!launchedAt)
        return 2;
    QApplication app(argc, argv);
    QWidget window;
    window.resize(407, 282);
    QLabel label(QStringLiteral("Wyrmholt Character Generator"), &window);
    label.move(8, 8);
    window.show();
    reportWhenIdle(window, *launchedAt);
    return app.exec();
}
