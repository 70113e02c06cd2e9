#include "ui/startup/DisplayConnection.h"

#include "ui/startup/QtOptions.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QList>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <sys/un.h>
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

// One entry of a platform list as Qt 6.4 reads it: "xcb", or a name with
// options after it ("offscreen:configfile=..."), the name lower-cased.
struct Platform {
    QString entry;
    QString name;
};

QList<Platform> platformsOf(const QString &list)
{
    QList<Platform> platforms;
    for (const QString &entry : list.split(u';', Qt::SkipEmptyParts)) {
        const QStringList parts = entry.split(u':', Qt::SkipEmptyParts);
        if (!parts.isEmpty())
            platforms.push_back({entry, parts.first().toLower()});
    }
    return platforms;
}

bool isWayland(const QString &name)
{
    return name.startsWith(u"wayland");
}

// The Wayland library finds its compositor's socket in XDG_RUNTIME_DIR,
// unless WAYLAND_DISPLAY is a path of its own or WAYLAND_SOCKET hands it a
// connection. Where it cannot name the socket, it fails after writing a line
// of its own past Qt's messages; such a Wayland is left out instead, and why
// goes in the program's line.
std::optional<QString> waylandUnreachable()
{
    if (qEnvironmentVariableIsSet("WAYLAND_SOCKET"))
        return std::nullopt;
    const QByteArray name =
        qEnvironmentVariableIsSet("WAYLAND_DISPLAY") ? qgetenv("WAYLAND_DISPLAY") : QByteArrayLiteral("wayland-0");
    QByteArray socket = name;
    if (!name.startsWith('/')) {
        const QByteArray folder = qgetenv("XDG_RUNTIME_DIR");
        if (folder.isEmpty())
            return QStringLiteral("XDG_RUNTIME_DIR is not set");
        if (!folder.startsWith('/'))
            return QStringLiteral("XDG_RUNTIME_DIR is not an absolute path");
        socket = folder + '/' + name;
    }
    constexpr std::size_t socketPathRoom = sizeof(sockaddr_un::sun_path);
    if (std::size_t(socket.size()) >= socketPathRoom)
        return QStringLiteral("its socket's path is longer than %1 bytes").arg(socketPathRoom - 1);
    return std::nullopt;
}

struct Attempt {
    QList<Platform> platforms;
    std::optional<QString> display;
    std::optional<QString> waylandUnreachable;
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

QString described(const QString &name, const Attempt &tried)
{
    const bool wayland = isWayland(name);
    QString text = name;
    QStringList notes;
    if (name == u"xcb") {
        const QString display = tried.display.value_or(qEnvironmentVariable("DISPLAY"));
        text = display.isEmpty() ? QStringLiteral("X11") : QStringLiteral("X11 on display %1").arg(display);
        if (display.isEmpty())
            notes << QStringLiteral("DISPLAY is not set");
    } else if (wayland) {
        const QString socket = qEnvironmentVariable("WAYLAND_DISPLAY");
        const QString folder = qEnvironmentVariable("XDG_RUNTIME_DIR");
        if (socket.isEmpty())
            text = QStringLiteral("Wayland");
        else if (socket.startsWith(u'/') || !folder.startsWith(u'/'))
            text = QStringLiteral("Wayland on %1").arg(socket);
        else
            text = QStringLiteral("Wayland on %1 in %2").arg(socket, folder);
        if (socket.isEmpty())
            notes << QStringLiteral("WAYLAND_DISPLAY is not set");
        if (tried.waylandUnreachable)
            notes << *tried.waylandUnreachable;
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
    for (const Platform &platform : tried.platforms)
        platforms << described(platform.name, tried);
    return QStringLiteral("wyrmholt: no display could be reached: tried %1.").arg(listed(platforms));
}

[[noreturn]] void failWith(const QString &line)
{
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    std::fflush(stderr);
    std::_Exit(noDisplay);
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
    // Qt gives up on every platform with a fatal message, and would abort.
    if (type == QtFatalMsg)
        failWith(failureLine(*attempt));
    attempt->held.push_back({type, context.file, context.line, context.function, context.category, text});
}

// Qt reports each platform that failed in a message of its plugin loading
// right after the attempt. When a later platform answered, those attempts
// were only the way to it: what they said is left out.
std::vector<HeldMessage> messagesOfTheDisplay(const Attempt &tried)
{
    const QString answered = QGuiApplication::platformName();
    const bool fellBack = std::any_of(tried.platforms.cbegin(), tried.platforms.cend(),
                                      [&](const Platform &p) { return p.name == answered; })
        && tried.platforms.front().name != answered;
    std::vector<HeldMessage> kept = tried.held;
    if (fellBack) {
        const auto lastLoading = std::find_if(kept.crbegin(), kept.crend(),
                                              [](const HeldMessage &m) { return m.category == "qt.qpa.plugin"; });
        kept.erase(kept.begin(), lastLoading.base());
    }
    // Outside a desktop session Qt notes that it makes a runtime folder of
    // its own; a start that works says nothing, wherever it runs.
    std::erase_if(kept,
                  [](const HeldMessage &m) { return m.text.startsWith(u"QStandardPaths: XDG_RUNTIME_DIR not set"); });
    return kept;
}

// Gives Qt the list without the Wayland platforms that cannot name their
// compositor's socket, where the list came from; false when nothing is left
// to try.
bool leaveOutUnreachableWayland(const Attempt &tried, const QtOptionScan &scan, char *argv[])
{
    QStringList offered;
    for (const Platform &platform : tried.platforms) {
        if (!tried.waylandUnreachable || !isWayland(platform.name))
            offered << platform.entry;
    }
    if (offered.size() < tried.platforms.size()) {
        // Qt keeps pointers into the command line for the whole run.
        static QByteArray narrowed;
        narrowed = offered.join(u';').toLocal8Bit();
        if (scan.platform)
            argv[scan.platformIndex] = narrowed.data();
        else
            qputenv("QT_QPA_PLATFORM", narrowed);
    }
    return !offered.isEmpty();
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
    const QString list = scan.platform.value_or(qEnvironmentVariable("QT_QPA_PLATFORM"));
    Attempt current{platformsOf(list), scan.display, waylandUnreachable(), {}};
    if (current.platforms.isEmpty())
        failWith(
            QStringLiteral("wyrmholt: no display could be reached: the platform list '%1' of %2 names no platform.")
                .arg(list, scan.platform ? QStringLiteral("-platform") : QStringLiteral("QT_QPA_PLATFORM")));
    if (!leaveOutUnreachableWayland(current, scan, argv))
        failWith(failureLine(current));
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
    for (const HeldMessage &message : messagesOfTheDisplay(current)) {
        const QMessageLogContext context(orNull(message.file), message.line, orNull(message.function),
                                         orNull(message.category));
        qt_message_output(message.type, context, message.text);
    }
    return application;
}

} // namespace wyrmholt::ui
