#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

struct Run {
    int exitCode;
    QString out;
    QString err;
};

using Environment = QList<QPair<QString, QString>>;

// The program started without any display, so that anything that would open
// a window fails instead: no X server named, and no Wayland compositor in its
// runtime folder, an empty one of its own.
Run runProgram(const QStringList &arguments, const Environment &extra = {})
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"})
        environment.remove(QString::fromLatin1(name));
    const QTemporaryDir runtime;
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    for (const auto &[name, value] : extra)
        environment.insert(name, value);
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(WYRMHOLT_PROGRAM), arguments);
    if (!process.waitForFinished(20000) || process.exitStatus() != QProcess::NormalExit)
        qFatal("the program did not end by itself");
    return {process.exitCode(), QString::fromLocal8Bit(process.readAllStandardOutput()),
            QString::fromLocal8Bit(process.readAllStandardError())};
}

// An X display that no server on this machine answers: neither its socket
// file nor its abstract socket exists.
QString unansweredDisplay()
{
    QFile sockets(QStringLiteral("/proc/net/unix"));
    const QByteArray listening = sockets.open(QIODevice::ReadOnly) ? sockets.readAll() : QByteArray();
    for (int number = 4000;; ++number) {
        const QString socket = QStringLiteral("/tmp/.X11-unix/X%1").arg(number);
        if (!QFile::exists(socket) && !listening.contains(QByteArray("@") + socket.toLatin1() + '\n'))
            return QStringLiteral(":%1").arg(number);
    }
}

const QString noSuchPlugin = QStringLiteral("nonesuch (no Qt plugin of that name is installed)");

QString noDisplayLine(const QString &tried)
{
    return QStringLiteral("wyrmholt: no display could be reached: tried %1.\n").arg(tried);
}

} // namespace

class CommandLineTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void version_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("long") << QStringList{"--version"};
        QTest::newRow("short") << QStringList{"-v"};
    }
    void version()
    {
        QFETCH(QStringList, arguments);
        const Run run = runProgram(arguments);
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, u"wyrmholt 1.0.2.1\n");
        QCOMPARE(run.err, QString());
    }

    void help_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("long") << QStringList{"--help"};
        QTest::newRow("short") << QStringList{"-h"};
        QTest::newRow("before the version") << QStringList{"--help", "--version"};
    }
    void help()
    {
        QFETCH(QStringList, arguments);
        const Run run = runProgram(arguments);
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.err, QString());
        QVERIFY(run.out.startsWith(u"Usage: wyrmholt [--help | --version]\n"));
        const QString oneLine = run.out.simplified();
        const QStringList told{
            "builds one character for a tabletop fantasy role-playing game and saves it as an HTML sheet",
            "The catalogues prof.txt, weapon.txt and equip.txt are read from the current folder", "-h, --help",
            "-v, --version",
            "Keys: Main window Ctrl+R Roll: rolls the six ability scores Ctrl+H HP: rolls the hit points "
            "Ctrl+Shift+R Random character: rolls a whole random character, proficiencies and equipment included "
            "Ctrl+1 Profiencies: opens the nonweapon proficiency window "
            "Ctrl+2 Weapons: opens the weapon proficiency window Ctrl+3 Equipment: opens the equipment window "
            "Ctrl+S Save: saves the character sheet Ctrl+P Print: prints the character sheet "
            "F1 About: opens the About window Ctrl+Q Exit: ends the program "
            "Menu, Shift+F10 Menu: opens the menu of these actions, as the right mouse button does "
            "Selection windows Return, Enter Take (>>): in the catalogue list, takes or buys the selected line "
            "Ctrl+Delete Clear: empties the chosen list Escape OK: hides the window "
            "About window Return, Enter, Escape OK: hides the window"};
        for (const QString &text : told)
            QVERIFY2(oneLine.contains(text), qPrintable(text));
        // Every line fits a terminal.
        for (const QString &line : run.out.split(u'\n'))
            QVERIFY2(line.size() < 80, qPrintable(line));
    }

    void refused_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("error");
        QTest::newRow("long option") << QStringList{"--bogus"} << "Unknown option 'bogus'.";
        QTest::newRow("short option") << QStringList{"-x"} << "Unknown option 'x'.";
        QTest::newRow("one-dash word") << QStringList{"-platfrom", "offscreen"} << "Unknown option 'platfrom'.";
        QTest::newRow("after the version") << QStringList{"--version", "--bogus"} << "Unknown option 'bogus'.";
        QTest::newRow("a file name") << QStringList{"hero.htm"} << "Unexpected argument 'hero.htm'.";
        QTest::newRow("a file name after a Qt option")
            << QStringList{"-style", "fusion", "hero.htm"} << "Unexpected argument 'hero.htm'.";
        QTest::newRow("a value for the version") << QStringList{"--version=2"} << "Unexpected value after '--version'.";
        QTest::newRow("a Qt option without its value")
            << QStringList{"-platform"} << "Missing value after '-platform'.";
        QTest::newRow("the last Qt option without its value")
            << QStringList{"-reverse", "--display"} << "Missing value after '--display'.";
        // Qt itself reads these values only from the next argument.
        QTest::newRow("a platform after =") << QStringList{"-platform=xcb"} << "Unknown option 'platform'.";
        QTest::newRow("a value for a Qt switch") << QStringList{"-reverse=yes"} << "Unknown option 'reverse'.";
        QTest::newRow("a Qt option after --") << QStringList{"--", "-reverse"} << "Unexpected argument '-reverse'.";
    }
    void refused()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, error);
        const Run run = runProgram(arguments);
        QCOMPARE(run.exitCode, 2);
        QCOMPARE(run.out, QString());
        QCOMPARE(run.err, QStringLiteral("wyrmholt: %1\n\n%2").arg(error, runProgram({"--help"}).out));
    }

    // Qt's own options are left for Qt: the program goes on to the platform
    // named last, which it cannot find, and says so.
    void qtOptionsAccepted_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("-style") << QStringList{"-style", "fusion"};
        QTest::newRow("-style=") << QStringList{"-style=fusion"};
        QTest::newRow("--style") << QStringList{"--style", "fusion"};
        QTest::newRow("-stylesheet") << QStringList{"-stylesheet", "look.qss"};
        QTest::newRow("-stylesheet=") << QStringList{"-stylesheet=look.qss"};
        QTest::newRow("-widgetcount") << QStringList{"-widgetcount"};
        QTest::newRow("-reverse") << QStringList{"-reverse"};
        QTest::newRow("-qmljsdebugger=") << QStringList{"-qmljsdebugger=port:3768"};
        QTest::newRow("-platformpluginpath") << QStringList{"-platformpluginpath", "/nonexistent"};
        QTest::newRow("-platformtheme") << QStringList{"-platformtheme", "none"};
        QTest::newRow("-plugin") << QStringList{"-plugin", "none"};
        QTest::newRow("-qwindowgeometry") << QStringList{"-qwindowgeometry", "400x300+10+10"};
        QTest::newRow("-qwindowicon") << QStringList{"-qwindowicon", "hero.png"};
        QTest::newRow("-qwindowtitle") << QStringList{"-qwindowtitle", "Hero"};
        QTest::newRow("-session") << QStringList{"-session", "1234"};
        QTest::newRow("-display") << QStringList{"-display", ":0"};
        QTest::newRow("-geometry") << QStringList{"-geometry", "400x300"};
        QTest::newRow("X11 words") << QStringList{"-title", "Hero", "-icon",   "hero.png",
                                                  "-name",  "hero", "-visual", "0x21"};
        QTest::newRow("X11 switches") << QStringList{"-nograb", "-dograb", "-cmap", "-sync", "-ncols", "16"};
        QTest::newRow("a value that looks like an option") << QStringList{"-qwindowtitle", "--bogus"};
        QTest::newRow("an earlier platform") << QStringList{"-platform", "offscreen"};
    }
    void qtOptionsAccepted()
    {
        QFETCH(QStringList, arguments);
        const Run run = runProgram(arguments + QStringList{"-platform", "nonesuch"});
        QCOMPARE(run.err, noDisplayLine(noSuchPlugin));
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.out, QString());
    }

    void helpBesideQtOptions()
    {
        const Run run = runProgram({"-style", "fusion", "--help", "-reverse"});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, runProgram({"--help"}).out);
        QVERIFY(run.out.simplified().contains(
            u"Qt's own options, such as -platform, -display and -style, are accepted as in any Qt program."));
    }

    // One line naming what was tried, and status 1, where Qt would abort.
    void noDisplay_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<Environment>("environment");
        QTest::addColumn<QString>("tried");
        const QString x = unansweredDisplay();
        const QString noWayland = QStringLiteral("Wayland (WAYLAND_DISPLAY is not set)");
        QTest::newRow("no display at all")
            << QStringList{} << Environment{} << "X11 (DISPLAY is not set) and " + noWayland;
        QTest::newRow("an X server that is gone")
            << QStringList{} << Environment{{"DISPLAY", x}} << "X11 on display " + x + " and " + noWayland;
        QTest::newRow("a compositor that is gone") << QStringList{} << Environment{{"WAYLAND_DISPLAY", "wayland-gone"}}
                                                   << "X11 (DISPLAY is not set) and Wayland on wayland-gone";
        QTest::newRow("X11 first on a Wayland session")
            << QStringList{} << Environment{{"XDG_SESSION_TYPE", "wayland"}, {"WAYLAND_DISPLAY", "wayland-gone"}}
            << "X11 (DISPLAY is not set) and Wayland on wayland-gone";
        QTest::newRow("platform from the environment")
            << QStringList{} << Environment{{"QT_QPA_PLATFORM", "wayland"}, {"WAYLAND_DISPLAY", "wayland-gone"}}
            << "Wayland on wayland-gone";
        QTest::newRow("-platform before the environment")
            << QStringList{"-platform", "nonesuch"} << Environment{{"QT_QPA_PLATFORM", "offscreen"}} << noSuchPlugin;
        QTest::newRow("--platform and -display") << QStringList{"--platform", "xcb", "-display", x}
                                                 << Environment{{"DISPLAY", ":0"}} << "X11 on display " + x;
        QTest::newRow("a list of platforms")
            << QStringList{} << Environment{{"QT_QPA_PLATFORM", "nonesuch;xcb"}, {"DISPLAY", x}}
            << noSuchPlugin + " and X11 on display " + x;
    }
    void noDisplay()
    {
        QFETCH(QStringList, arguments);
        QFETCH(Environment, environment);
        QFETCH(QString, tried);
        const Run run = runProgram(arguments, environment);
        QCOMPARE(run.err, noDisplayLine(tried));
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.out, QString());
    }
};

QTEST_GUILESS_MAIN(CommandLineTest)
#include "CommandLineTest.moc"
