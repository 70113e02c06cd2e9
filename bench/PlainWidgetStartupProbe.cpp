// The plain-widget floor for start-up: the program's five windows built
// plainly (bench/PlainWindows.h), the main window shown and the four others
// hidden, reported on the same terms as the program.
#include "bench/PlainWindows.h"
#include "bench/StartupReport.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    const std::optional<long long> launchedAt = launchTime();
    if (!launchedAt)
        return 2;
    QApplication app(argc, argv);
    const PlainWindows windows = buildPlainWindows();
    windows.front()->show();
    reportWhenIdle(*windows.front(), *launchedAt);
    return app.exec();
}
