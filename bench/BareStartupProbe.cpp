// The yardstick for start-up: one plain Qt Widgets window, the size of the
// program's main window, reported on the same terms.
#include "bench/StartupReport.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    const std::optional<long long> launchedAt = launchTime();
    if (!launchedAt)
        return 2;
    QApplication app(argc, argv);
    QWidget window;
    window.resize(407, 282);
    window.show();
    reportWhenIdle(window, *launchedAt);
    return app.exec();
}
