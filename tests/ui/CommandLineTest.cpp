#include <QProcess>
#include <QtTest>

namespace {

struct Run {
    int exitCode;
    QString out;
    QString err;
};

// The program started without any display, so that anything that would open
// a window fails instead.
Run runProgram(const QStringList &arguments)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(WYRMHOLT_PROGRAM), arguments);
    if (!process.waitForFinished(20000) || process.exitStatus() != QProcess::NormalExit)
        qFatal("the program did not end by itself");
    return {process.exitCode(), QString::fromLocal8Bit(process.readAllStandardOutput()),
            QString::fromLocal8Bit(process.readAllStandardError())};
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
            "The catalogues prof.txt, weapon.txt and equip.txt are read from the current folder",
            "-h, --help",
            "-v, --version",
            "Main window: Ctrl+R Roll, Ctrl+H HP, Ctrl+1 Profiencies, Ctrl+2 Weapons, Ctrl+3 Equipment, "
            "Ctrl+S Save, F1 About, Ctrl+Q Exit",
            "Selection windows: Return or Enter takes the selected line, Escape is OK",
            "About window: Return, Enter or Escape is OK"};
        for (const QString &text : told)
            QVERIFY2(oneLine.contains(text), qPrintable(text));
    }

    void refused_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("error");
        QTest::newRow("long option") << QStringList{"--bogus"} << "Unknown option 'bogus'.";
        QTest::newRow("short option") << QStringList{"-x"} << "Unknown option 'x'.";
        QTest::newRow("one-dash word") << QStringList{"-platform", "offscreen"} << "Unknown option 'platform'.";
        QTest::newRow("after the version") << QStringList{"--version", "--bogus"} << "Unknown option 'bogus'.";
        QTest::newRow("a file name") << QStringList{"hero.htm"} << "Unexpected argument 'hero.htm'.";
        QTest::newRow("a value for the version") << QStringList{"--version=2"} << "Unexpected value after '--version'.";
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
};

QTEST_GUILESS_MAIN(CommandLineTest)
#include "CommandLineTest.moc"
