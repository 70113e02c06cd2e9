#include "bench/StartupReport.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <ctime>

namespace {

long long microsecondsSinceEpoch()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<long long>(now.tv_sec) * 1'000'000 + now.tv_nsec / 1'000;
}

// The resident set's high-water mark, as the kernel keeps it.
long long peakKibibytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine())
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').constFirst().toLongLong();
    return -1;
}

class IdleReporter : public QObject {
public:
    IdleReporter(QWidget &window, long long launchedAt) : QObject(&window), m_window(window), m_launchedAt(launchedAt)
    {
        m_window.windowHandle()->installEventFilter(this);
        if (m_window.windowHandle()->isExposed())
            waitForIdle();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Expose && m_window.windowHandle()->isExposed())
            waitForIdle();
        return QObject::eventFilter(watched, event);
    }

private:
    void waitForIdle()
    {
        if (m_waiting)
            return;
        m_waiting = true;
        connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
                &IdleReporter::report, Qt::SingleShotConnection);
    }

    void report()
    {
        const long long elapsed = microsecondsSinceEpoch() - m_launchedAt;
        std::printf("startup_us=%lld peak_kib=%lld\n", elapsed, peakKibibytes());
        std::fflush(stdout);
        QCoreApplication::exit(0);
    }

    QWidget &m_window;
    const long long m_launchedAt;
    bool m_waiting = false;
};

} // namespace

std::optional<long long> launchTime()
{
    bool valid = false;
    const long long launchedAt = qEnvironmentVariable("WYRMHOLT_PROBE_LAUNCH_US").toLongLong(&valid);
    if (!valid) {
        std::fputs("WYRMHOLT_PROBE_LAUNCH_US must hold the launch time in microseconds since the epoch\n", stderr);
        return std::nullopt;
    }
    return launchedAt;
}

void reportWhenIdle(QWidget &window, long long launchedAt)
{
    new IdleReporter(window, launchedAt);
}
