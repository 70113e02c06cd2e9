#include "ui/Display.h"

#include "ui/QtOptions.h"

#include <QByteArray>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <vector>

namespace wyrmholt::ui {

namespace {

constexpr int noDisplay = 1;
constexpr char preferredPlatforms[] = "xcb;wayland";

// A message Qt gave while it looked for a display, with copies of its
// context, to be passed on once one was found.
struct HeldMessage {
    QtMsgType type;
    QByteArray file;
    int line;
    QByteArray function;
    QByteArray category;
    QString text;
};

struct Attempt {
    QStringList platforms;
    std::optional<QString> display;
    std::vector<HeldMessage> held;
};

// Qt may log from threads of its own while the application object is made.
std::mutex attemptLock;
Attempt *attempt = nullptr;

// Qt names a platform it has no plugin for in a warning of its own; without
// that warning the line only goes without the hint.
bool pluginMissing(const QString &name, const std::vector<HeldMessage> &held)
{
    const QString words = QStringLiteral("Could not find the Qt platform plugin \"%1\"").arg(name);
    return std::any_of(held.cbegin(), held.cend(), [&](const HeldMessage &m) { return m.text.startsWith(words); });
}

QString described(const QString &platform, const Attempt &tried)
{
    // A platform may carry options: "offscreen:configfile=...".
    const QString name = platform.section(u':', 0, 0);
    const bool wayland = name.startsWith(u"wayland");
    QString text = platform;
    QStringList notes;
    if (name == u"xcb") {
        const QString display = tried.display.value_or(qEnvironmentVariable("DISPLAY"));
        text = display.isEmpty() ? QStringLiteral("X11") : QStringLiteral("X11 on display %1").arg(display);
        if (display.isEmpty())
            notes << QStringLiteral("DISPLAY is not set");
    } else if (wayland) {
        const QString socket = qEnvironmentVariable("WAYLAND_DISPLAY");
        text = socket.isEmpty() ? QStringLiteral("Wayland") : QStringLiteral("Wayland on %1").arg(socket);
        if (socket.isEmpty())
            notes << QStringLiteral("WAYLAND_DISPLAY is not set");
    }
    if (pluginMissing(name, tried.held))
        notes << (wayland ? QStringLiteral("its Qt plugin, Debian's qt6-wayland, is not installed")
                          : QStringLiteral("no Qt plugin of that name is installed"));
    return notes.isEmpty() ? text : QStringLiteral("%1 (%2)").arg(text, notes.join(QStringLiteral("; ")));
}

QString listed(const QStringList &items)
{
    if (items.size() < 2)
        return items.join(QString());
    return QStringLiteral("%1 and %2").arg(items.mid(0, items.size() - 1).join(QStringLiteral(", ")), items.last());
}

QString failureLine(const Attempt &tried)
{
    QStringList platforms;
    for (const QString &platform : tried.platforms)
        platforms << described(platform, tried);
    return QStringLiteral("wyrmholt: no display could be reached: tried %1.").arg(listed(platforms));
}

void holdOrFail(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    std::unique_lock lock(attemptLock);
    if (!attempt) {
        // Came in from another thread as the attempt ended: Qt's own handler is back.
        lock.unlock();
        qt_message_output(type, context, text);
        return;
    }
    if (type == QtFatalMsg) {
        // Qt gives up on every platform with a fatal message, and would abort.
        std::fprintf(stderr, "%s\n", failureLine(*attempt).toLocal8Bit().constData());
        std::fflush(stderr);
        std::_Exit(noDisplay);
    }
    attempt->held.push_back({type, context.file, context.line, context.function, context.category, text});
}

const char *orNull(const QByteArray &bytes)
{
    return bytes.isNull() ? nullptr : bytes.constData();
}

} // namespace

std::unique_ptr<QApplication> connectToDisplay(int &argc, char *argv[])
{
    const QtOptionScan scan = scanQtOptions(argumentList(argc, argv));
    if (!scan.platform && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", preferredPlatforms);
    Attempt current{scan.platform.value_or(qEnvironmentVariable("QT_QPA_PLATFORM")).split(u';'), scan.display, {}};
    QtMessageHandler previous = nullptr;
    {
        const std::lock_guard lock(attemptLock);
        attempt = &current;
        previous = qInstallMessageHandler(holdOrFail);
    }
    auto application = std::make_unique<QApplication>(argc, argv);
    {
        const std::lock_guard lock(attemptLock);
        qInstallMessageHandler(previous);
        attempt = nullptr;
    }
    for (const HeldMessage &message : current.held) {
        const QMessageLogContext context(orNull(message.file), message.line, orNull(message.function),
                                         orNull(message.category));
        qt_message_output(message.type, context, message.text);
    }
    return application;
}

} // namespace wyrmholt::ui
