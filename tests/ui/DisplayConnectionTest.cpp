#include "support/ProgramRun.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

// What the program prints on the displays a machine may offer, from none at
// all to an X server and a Wayland compositor of the test's own (Xvfb and
// weston's headless back end). Where the display comes up, the probe starts
// as the program does and names the platform that answered.
namespace {

// No display, no session, no runtime folder: only what the case gives.
QProcessEnvironment bareEnvironment(const Environment &extra)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name :
         {"DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE", "XDG_RUNTIME_DIR"})
        environment.remove(QString::fromLatin1(name));
    for (const auto &[name, value] : extra)
        environment.insert(name, value);
    return environment;
}

Run runProgram(const QString &program, const QStringList &arguments, const QProcessEnvironment &environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit) {
        process.kill();
        process.waitForFinished();
        return {-1, QString(), QStringLiteral("the program did not end by itself")};
    }
    return {process.exitCode(), QString::fromLocal8Bit(process.readAllStandardOutput()),
            QString::fromLocal8Bit(process.readAllStandardError())};
}

// Whether a Unix socket at this path takes connections.
bool listening(const QString &path)
{
    QFile sockets(QStringLiteral("/proc/net/unix"));
    if (!sockets.open(QIODevice::ReadOnly))
        return false;
    const QByteArray suffix = ' ' + QFile::encodeName(path);
    for (const QByteArray &line : sockets.readAll().split('\n')) {
        // Flags 00010000: a listening socket.
        if (line.endsWith(suffix) && line.simplified().split(' ').value(3) == "00010000")
            return true;
    }
    return false;
}

// Runtime folders lie in /tmp: a socket's path holds at most 107 bytes, which
// one in a temporary folder deep in the file system would pass.
const QString runtimeFolderTemplate = QStringLiteral("/tmp/wyrmholt-runtime-XXXXXX");

// A server of the test's own, stopped at the end; why it is not there when
// it could not be started.
class Server {
public:
    Server() = default;
    Server(const Server &) = delete;
    Server &operator=(const Server &) = delete;
    ~Server()
    {
        m_process.terminate();
        if (!m_process.waitForFinished(10000)) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }

    const QString &failure() const { return m_failure; }

protected:
    bool start(const QString &program, const QStringList &arguments, const QProcessEnvironment &environment)
    {
        m_process.setProcessEnvironment(environment);
        m_process.start(program, arguments);
        if (m_process.waitForStarted())
            return true;
        m_failure = QStringLiteral("%1 cannot be started (%2); scripts/install-dependencies installs it")
                        .arg(program, m_process.errorString());
        return false;
    }

    void giveUp(const QString &why)
    {
        m_failure = QStringLiteral("%1: %2").arg(why, QString::fromLocal8Bit(m_process.readAllStandardError()));
    }

    QProcess m_process;

private:
    QString m_failure;
};

// Xvfb on a display number it picks itself, so that no other server is in
// the way.
class XServer : public Server {
public:
    XServer()
    {
        if (!start(QStringLiteral("Xvfb"), {"-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "1024x768x24"},
                   bareEnvironment({})))
            return;
        // The number comes once the server takes connections.
        const QDeadlineTimer deadline(20000);
        while (!m_process.canReadLine() && !deadline.hasExpired() && m_process.state() == QProcess::Running)
            m_process.waitForReadyRead(100);
        const QByteArray number = m_process.readLine().trimmed();
        if (number.isEmpty())
            giveUp(QStringLiteral("Xvfb named no display"));
        else
            m_display = QStringLiteral(":%1").arg(QString::fromLatin1(number));
    }

    const QString &display() const { return m_display; }

private:
    QString m_display;
};

// weston with no output, in a runtime folder of its own.
class Compositor : public Server {
public:
    Compositor() : m_runtime(runtimeFolderTemplate)
    {
        if (!m_runtime.isValid()) {
            giveUp(QStringLiteral("no runtime folder"));
            return;
        }
        const QString socket = QStringLiteral("wayland-test");
        if (!start(QStringLiteral("weston"),
                   {"--no-config", "--backend=headless-backend.so", "--socket=" + socket, "--idle-time=0"},
                   bareEnvironment({{"XDG_RUNTIME_DIR", m_runtime.path()}})))
            return;
        const QDeadlineTimer deadline(20000);
        while (!listening(m_runtime.filePath(socket)) && !deadline.hasExpired()
               && m_process.state() == QProcess::Running)
            QThread::msleep(20);
        if (!listening(m_runtime.filePath(socket)))
            giveUp(QStringLiteral("weston does not listen on its socket"));
        else
            m_socket = socket;
    }

    QString runtimeFolder() const { return m_runtime.path(); }
    const QString &socket() const { return m_socket; }

private:
    QTemporaryDir m_runtime;
    QString m_socket;
};

QString noDisplayLine(const QString &what)
{
    return QStringLiteral("wyrmholt: no display could be reached: %1\n").arg(what);
}

} // namespace

class DisplayConnectionTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // One line, the program's own, and status 1: nothing of Qt's or of the
    // Wayland library's comes before it.
    void noDisplay_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<Environment>("environment");
        QTest::addColumn<QString>("line");
        const QString x = QStringLiteral("X11 (DISPLAY is not set)");
        QTest::newRow("no display and no runtime folder")
            << QStringList{} << Environment{}
            << noDisplayLine("tried " + x + " and Wayland (WAYLAND_DISPLAY is not set; XDG_RUNTIME_DIR is not set).");
        QTest::newRow("a runtime folder that is no path")
            << QStringList{} << Environment{{"XDG_RUNTIME_DIR", "runtime"}, {"WAYLAND_DISPLAY", "wayland-0"}}
            << noDisplayLine("tried " + x + " and Wayland on wayland-0 (XDG_RUNTIME_DIR is not an absolute path).");
        QTest::newRow("a runtime folder too deep for a socket")
            << QStringList{} << Environment{{"XDG_RUNTIME_DIR", "/" + QString(110, u'r')}}
            << noDisplayLine(
                   "tried " + x
                   + " and Wayland (WAYLAND_DISPLAY is not set; its socket's path is longer than 107 bytes).");
        QTest::newRow("Wayland alone, without a runtime folder")
            << QStringList{"-platform", "wayland"} << Environment{}
            << noDisplayLine("tried Wayland (WAYLAND_DISPLAY is not set; XDG_RUNTIME_DIR is not set).");
        QTest::newRow("an empty -platform") << QStringList{"-platform", ""} << Environment{}
                                            << noDisplayLine("the platform list '' of -platform names no platform.");
        QTest::newRow("a -platform of empty entries")
            << QStringList{"-platform", ";;"} << Environment{}
            << noDisplayLine("the platform list ';;' of -platform names no platform.");
        QTest::newRow("a QT_QPA_PLATFORM of empty entries")
            << QStringList{} << Environment{{"QT_QPA_PLATFORM", ";:;"}}
            << noDisplayLine("the platform list ';:;' of QT_QPA_PLATFORM names no platform.");
        QTest::newRow("empty entries beside a platform")
            << QStringList{"-platform", ";XCB:;"} << Environment{{"XDG_RUNTIME_DIR", "/nonexistent"}}
            << noDisplayLine("tried " + x + ".");
    }
    void noDisplay()
    {
        QFETCH(QStringList, arguments);
        QFETCH(Environment, environment);
        QFETCH(QString, line);
        const Run run = runProgram(QStringLiteral(WYRMHOLT_PROGRAM), arguments, bareEnvironment(environment));
        QCOMPARE(run.err, line);
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.out, QString());
    }

    // Where a display answers, X11 first unless the user chose otherwise,
    // nothing is printed: not what the platforms that failed on the way said.
    void displayAnswers_data()
    {
        QTest::addColumn<bool>("x");
        QTest::addColumn<bool>("wayland");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<Environment>("environment");
        QTest::addColumn<QString>("platform");
        QTest::newRow("X11 and Wayland both there") << true << true << QStringList{} << Environment{} << "xcb";
        QTest::newRow("a Wayland session without X11")
            << false << true << QStringList{} << Environment{{"XDG_SESSION_TYPE", "wayland"}} << "wayland";
        QTest::newRow("a Wayland session whose X display is not there")
            << false << true << QStringList{} << Environment{{"DISPLAY", ":0.0.bogus"}} << "wayland";
        QTest::newRow("Wayland chosen first, its compositor gone")
            << true << false << QStringList{"-platform", "wayland;xcb"}
            << Environment{{"WAYLAND_DISPLAY", "wayland-gone"}} << "xcb";
        QTest::newRow("a platform without a plugin first")
            << false << true << QStringList{"-platform", "nonesuch;wayland"} << Environment{} << "wayland";
    }
    void displayAnswers()
    {
        QFETCH(bool, x);
        QFETCH(bool, wayland);
        QFETCH(QStringList, arguments);
        QFETCH(Environment, environment);
        QFETCH(QString, platform);
        const QTemporaryDir emptyRuntime(runtimeFolderTemplate);
        Environment given{{"XDG_RUNTIME_DIR", emptyRuntime.path()}};
        std::optional<XServer> xServer;
        if (x) {
            xServer.emplace();
            QVERIFY2(xServer->failure().isEmpty(), qPrintable(xServer->failure()));
            given << qMakePair(QStringLiteral("DISPLAY"), xServer->display());
        }
        std::optional<Compositor> compositor;
        if (wayland) {
            compositor.emplace();
            QVERIFY2(compositor->failure().isEmpty(), qPrintable(compositor->failure()));
            given << qMakePair(QStringLiteral("XDG_RUNTIME_DIR"), compositor->runtimeFolder())
                  << qMakePair(QStringLiteral("WAYLAND_DISPLAY"), compositor->socket());
        }

        const Run run =
            runProgram(QStringLiteral(DISPLAY_CONNECTION_PROBE), arguments, bareEnvironment(given + environment));
        QCOMPARE(run.err, QString());
        QCOMPARE(run.out, platform + u'\n');
        QCOMPARE(run.exitCode, 0);
    }

    // Without a runtime folder the Wayland library cannot find a compositor,
    // and says so on its own; a Wayland chosen first is left out, so that X11
    // answers with nothing of it printed.
    void waylandWithoutRuntimeFolderIsLeftOut_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<Environment>("environment");
        QTest::newRow("-platform") << QStringList{"-platform", "wayland;xcb"} << Environment{};
        QTest::newRow("QT_QPA_PLATFORM") << QStringList{} << Environment{{"QT_QPA_PLATFORM", "wayland-egl;xcb"}};
    }
    void waylandWithoutRuntimeFolderIsLeftOut()
    {
        QFETCH(QStringList, arguments);
        QFETCH(Environment, environment);
        XServer xServer;
        QVERIFY2(xServer.failure().isEmpty(), qPrintable(xServer.failure()));

        const Run run = runProgram(QStringLiteral(DISPLAY_CONNECTION_PROBE), arguments,
                                   bareEnvironment(environment + Environment{{"DISPLAY", xServer.display()}}));
        QCOMPARE(run.out, QStringLiteral("xcb\n"));
        QCOMPARE(run.exitCode, 0);
        // Not even Qt's note of the runtime folder it makes up instead.
        QCOMPARE(run.err, QString());
    }
};

QTEST_GUILESS_MAIN(DisplayConnectionTest)
#include "DisplayConnectionTest.moc"
