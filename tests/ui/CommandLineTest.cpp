#include "support/FileContents.h"
#include "support/Poppler.h"
#include "support/ProgramRun.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The program started without any display, so that anything that would open
// a window fails instead: no X server named, and no Wayland compositor in its
// runtime folder, an empty one of its own. In the folder given, if any, and
// as "nobody" when asked and the tests run as root, whom no permission stops.
Run runProgram(const QStringList &arguments, const Environment &extra = {}, const QString &folder = {},
               bool asAnotherUser = false)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"})
        environment.remove(QString::fromLatin1(name));
    // In /tmp: a socket's path in a temporary folder deep in the file system
    // would pass the 107 bytes it may hold.
    const QTemporaryDir runtime(QStringLiteral("/tmp/wyrmholt-runtime-XXXXXX"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    for (const auto &[name, value] : extra)
        environment.insert(name, value);
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder);
    if (asAnotherUser && ::geteuid() == 0)
        process.start(QStringLiteral("setpriv"),
                      QStringList{"--reuid=65534", "--regid=65534", "--clear-groups", QStringLiteral(WYRMHOLT_PROGRAM)}
                          + arguments);
    else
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

// A fresh folder with copies of the sample catalogues, as a user's catalogue
// folder holds them, that another user may enter and read.
class CatalogueFolder {
public:
    CatalogueFolder()
    {
        m_ready = m_folder.isValid()
            && QFile::setPermissions(m_folder.path(),
                                     QFile::permissions(m_folder.path()) | QFile::ExeOther | QFile::ReadOther);
        for (const char *name : {"prof.txt", "weapon.txt", "equip.txt"})
            m_ready = m_ready && QFile::copy(QStringLiteral(WYRMHOLT_DATA_DIR "/") + name, filePath(name));
    }

    bool isReady() const { return m_ready; }
    QString path() const { return m_folder.path(); }
    QString filePath(const QString &name) const { return m_folder.filePath(name); }

private:
    QTemporaryDir m_folder;
    bool m_ready = false;
};

QStringList sheetPaths(const QString &folder, int count)
{
    QStringList paths;
    for (int number = 1; number <= count; ++number)
        paths << folder + QStringLiteral("character-%1.htm").arg(number);
    return paths;
}

QString linesOf(const QStringList &lines)
{
    return lines.isEmpty() ? QString() : lines.join(u'\n') + u'\n';
}

// A run seen as bytes, where a name that is not UTF-8 must come back as given.
struct ByteRun {
    int exitCode;
    QByteArray out;
    QByteArray err;
};

// A command line of the shell run in the folder given, with the program as
// "$0": the shell's printf makes the bytes of names that no text holds, as a
// user would type them.
ByteRun runInShell(const QString &command, const QString &folder)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(QStringLiteral("sh"), {QStringLiteral("-c"), command, QStringLiteral(WYRMHOLT_PROGRAM)});
    if (!process.waitForFinished(20000) || process.exitStatus() != QProcess::NormalExit)
        qFatal("the program did not end by itself");
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

// Where the program's standard output goes instead of a pipe the test reads.
enum class Output { FullDevice, ClosedPipe };

// The program run with standard output on a full device or on a pipe whose
// reader has left; SIGPIPE has its default action, as from a desktop, so the
// program must ignore it itself.
Run runWithOutput(const QStringList &arguments, Output output, const QString &folder)
{
    int target = -1;
    if (output == Output::FullDevice) {
        target = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    } else {
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC) == 0) {
            ::close(ends[0]);
            target = ends[1];
        }
    }
    if (target < 0)
        qFatal("no standard output for the program");
    QProcess process;
    process.setWorkingDirectory(folder);
    process.setChildProcessModifier([target] {
        std::signal(SIGPIPE, SIG_DFL);
        ::dup2(target, STDOUT_FILENO);
    });
    process.start(QStringLiteral(WYRMHOLT_PROGRAM), arguments);
    const bool ended = process.waitForFinished(20000);
    ::close(target);
    if (!ended || process.exitStatus() != QProcess::NormalExit)
        qFatal("the program did not end by itself");
    return {process.exitCode(), QString(), QString::fromLocal8Bit(process.readAllStandardError())};
}

// The sheets of a run, in the order they were written.
QList<QByteArray> sheetsIn(const QString &folder, int count)
{
    QList<QByteArray> sheets;
    for (const QString &path : sheetPaths(folder + u'/', count))
        sheets << fileBytes(path);
    return sheets;
}

// A sheet's line that starts with the label, without it: "Elf" of "Character
// Race: Elf".
QString labelled(const QByteArray &sheet, const QString &label)
{
    for (const QString &line : QString::fromUtf8(sheet).split(QStringLiteral("\r\n")))
        if (line.startsWith(label))
            return line.sliced(label.size());
    return QStringLiteral("<no %1>").arg(label);
}

// The name in a sheet's heading.
QString sheetName(const QByteArray &sheet)
{
    const QString line = QString::fromUtf8(sheet).split(QStringLiteral("\r\n")).value(4);
    return line.endsWith(u"</h2></center>") ? line.chopped(14) : QStringLiteral("<no name in ") + line + u'>';
}

// A sheet without its heading's name.
QByteArray unnamed(QByteArray sheet)
{
    const qsizetype start = sheet.indexOf("<center><h2>\r\n") + 14;
    return sheet.remove(start, sheet.indexOf("</h2></center>") - start);
}

} // namespace

Q_DECLARE_METATYPE(Output)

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
            "--seed N Makes the same party again from N (0 to 4294967295).",
            "--race LIST Draws their races among these",
            "--class LIST Draws their classes among these",
            "--names FILE Names them from the lines of FILE.",
            "--pdf FILE Also prints the whole party into the PDF",
            "the same seed, options, names, catalogues and locale make the same sheets byte for byte",
            "but only with the same version of the program",
            "wyrmholt --random 4 --level 3 --class Fighter,Thief,Priest \\ --names names.txt --seed 1234 "
            "--output party --pdf party.pdf",
            "Keys: Main window Ctrl+R Roll: rolls the six ability scores Ctrl+H HP: rolls the hit points "
            "Ctrl+Shift+R Random character: rolls a whole random character, proficiencies and equipment included "
            "Ctrl+1 Profiencies: opens the nonweapon proficiency window "
            "Ctrl+2 Weapons: opens the weapon proficiency window Ctrl+3 Equipment: opens the equipment window "
            "Ctrl+S Save: saves the character sheet Ctrl+P Print: prints the character sheet "
            "Ctrl+Shift+P Print Preview: shows the pages as Print would print them "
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

    // The whole help, line for line.
    void helpWhole()
    {
        const Run run = runProgram({"--help"});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, QString::fromUtf8(fileBytes(QStringLiteral(GOLDEN_DIR "/help.txt"))));
    }

    void refused_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("error");
        QTest::newRow("long option") << QStringList{"--bogus"} << "unknown option '--bogus'";
        QTest::newRow("short option") << QStringList{"-x"} << "unknown option '-x'";
        QTest::newRow("one-dash word") << QStringList{"-platfrom", "offscreen"} << "unknown option '-platfrom'";
        QTest::newRow("with a value") << QStringList{"--bogus=3"} << "unknown option '--bogus'";
        QTest::newRow("after the version") << QStringList{"--version", "--bogus"} << "unknown option '--bogus'";
        QTest::newRow("the first of two") << QStringList{"-y", "--bogus"} << "unknown option '-y'";
        QTest::newRow("a file name") << QStringList{"hero.htm"} << "unexpected argument 'hero.htm'";
        QTest::newRow("a file name after a Qt option")
            << QStringList{"-style", "fusion", "hero.htm"} << "unexpected argument 'hero.htm'";
        QTest::newRow("a value for the version") << QStringList{"--version=2"} << "unexpected value after '--version'";
        QTest::newRow("a Qt option without its value") << QStringList{"-platform"} << "missing value after '-platform'";
        QTest::newRow("the last Qt option without its value")
            << QStringList{"-reverse", "--display"} << "missing value after '--display'";
        // Qt itself reads these values only from the next argument.
        QTest::newRow("a platform after =") << QStringList{"-platform=xcb"} << "unknown option '-platform'";
        QTest::newRow("a value for a Qt switch") << QStringList{"-reverse=yes"} << "unknown option '-reverse'";
        QTest::newRow("a Qt option after --") << QStringList{"--", "-reverse"} << "unexpected argument '-reverse'";
        QTest::newRow("no count") << QStringList{"--random"} << "missing value after '--random'";
        QTest::newRow("no level") << QStringList{"--random", "2", "--level"} << "missing value after '--level'";
        const QString count = QStringLiteral("invalid count '%1' (a whole number from 1 to 1000)");
        for (const char *bad : {"", "0", "1001", "-1", "+3", " 3", "3 ", "2.5", "five", "$A", "99999999999"})
            QTest::addRow("count '%s'", bad) << QStringList{"--random", bad} << count.arg(QLatin1String(bad));
        QTest::newRow("a count after =") << QStringList{"--random=x"} << count.arg("x");
        QTest::newRow("a level alone") << QStringList{"--level", "3"} << "'--level' goes with '--random'";
        QTest::newRow("a folder alone") << QStringList{"--output", "party"} << "'--output' goes with '--random'";
        QTest::newRow("an argument after the count")
            << QStringList{"--random", "5", "party"} << "unexpected argument 'party'";
        const QString seed = QStringLiteral("invalid seed '%1' (a whole number from 0 to 4294967295)");
        for (const char *bad :
             {"", "-1", "4294967296", "99999999999999999999", "+5", " 5", "5 ", "1e3", "0x10", "seven"})
            QTest::addRow("seed '%s'", bad)
                << QStringList{"--random", "2", "--seed", bad} << seed.arg(QLatin1String(bad));
        const QString race = QStringLiteral("unknown race '%1' (Human, Elf, Gnome, Halfling or Half-Elf)");
        QTest::newRow("a race unknown") << QStringList{"--random", "2", "--race", "Dwarf"} << race.arg("Dwarf");
        QTest::newRow("a race unknown after known ones")
            << QStringList{"--random", "2", "--race=elf,Human,Halfelf"} << race.arg("Halfelf");
        QTest::newRow("an empty race") << QStringList{"--random", "2", "--race", "Elf,,Human"} << race.arg("");
        QTest::newRow("no races") << QStringList{"--random", "2", "--race", ""} << race.arg("");
        QTest::newRow("races apart by semicolons")
            << QStringList{"--random", "2", "--race", "Elf;Human"} << race.arg("Elf;Human");
        const QString charClass = QStringLiteral("unknown class '%1' (Fighter, Thief, Mage or Priest)");
        QTest::newRow("a class unknown") << QStringList{"--random", "2", "--class", "Ranger"}
                                         << charClass.arg("Ranger");
        QTest::newRow("a class in the plural")
            << QStringList{"--random", "2", "--class", "Mages"} << charClass.arg("Mages");
        QTest::newRow("a class named as a race")
            << QStringList{"--random", "2", "--class", "Elf"} << charClass.arg("Elf");
        for (const char *option : {"--seed", "--race", "--class", "--names", "--pdf"}) {
            QTest::addRow("no value after %s", option)
                << QStringList{"--random", "2", option} << QStringLiteral("missing value after '%1'").arg(option);
            QTest::addRow("%s alone", option)
                << QStringList{option, "3"} << QStringLiteral("'%1' goes with '--random'").arg(option);
        }
        for (const char *option : {"--names", "--pdf"})
            QTest::addRow("an empty file name after %s", option)
                << QStringList{"--random", "2", QLatin1String(option) + u'=', "--seed", "1"}
                << QStringLiteral("missing file name after '%1'").arg(option);
        QTest::newRow("a bad seed besides a bad race")
            << QStringList{"--random", "2", "--race", "Dwarf", "--seed", "x"} << seed.arg("x");
        // All of it is checked before the version is answered.
        QTest::newRow("a count after the version") << QStringList{"--version", "--random", "0"} << count.arg("0");
        QTest::newRow("a level after the help")
            << QStringList{"--help", "--level", "2"} << "'--level' goes with '--random'";
    }
    void refused()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, error);
        const QTemporaryDir folder;
        const Run run = runProgram(arguments, {}, folder.path());
        QCOMPARE(run.exitCode, 2);
        QCOMPARE(run.out, QString());
        QCOMPARE(run.err, QStringLiteral("wyrmholt: %1\nTry 'wyrmholt --help' for more information.\n").arg(error));
        QVERIFY(QDir(folder.path()).isEmpty());
    }

    // Without a display: the sheets, each path printed, and nothing else left in the folder.
    void partyOfFive()
    {
        const CatalogueFolder folder;
        QVERIFY(folder.isReady());
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("party")));
        const Run run = runProgram({"--random", "5", "--level", "3", "--output", "party"}, {}, folder.path());
        QCOMPARE(run.err, QString());
        QCOMPARE(run.exitCode, 0);
        const QStringList paths = sheetPaths(QStringLiteral("party/"), 5);
        QCOMPARE(run.out, linesOf(paths));
        QCOMPARE(folderEntries(folder.filePath(QStringLiteral("party"))), sheetPaths(QString(), 5));
        QSet<QByteArray> sheets;
        for (const QString &path : paths) {
            const QByteArray sheet = fileBytes(folder.filePath(path));
            const QStringList lines = QString::fromUtf8(sheet).split(QStringLiteral("\r\n"));
            QCOMPARE(lines.value(0), u"<html><head>");
            QCOMPARE(lines.value(4), u"</h2></center>");
            QCOMPARE(lines.value(5), u"<pre>Character Level: 3");
            QVERIFY2(QRegularExpression(QStringLiteral("^Hit Points: \\d+$")).match(lines.value(6)).hasMatch(),
                     qPrintable(lines.value(6)));
            QVERIFY(lines.indexOf(u"<h3>-Weapon Profiencies-</h3>") + 1 < lines.indexOf(u"<br>", 23));
            sheets.insert(sheet);
        }
        QCOMPARE(sheets.size(), 5);
    }

    // Two runs are two processes whose generators start alike: only the
    // seeding of each run tells their sheets apart.
    void twoRunsDiffer()
    {
        const CatalogueFolder folder;
        QVERIFY(folder.isReady());
        QList<QByteArray> runs;
        for (const QString output : {"first", "second"}) {
            QVERIFY(QDir(folder.path()).mkdir(output));
            const Run run = runProgram({"--random", "3", "--output", output}, {}, folder.path());
            QCOMPARE(run.exitCode, 0);
            QByteArray sheets;
            for (const QString &path : sheetPaths(output + u'/', 3))
                sheets += fileBytes(folder.filePath(path));
            runs << sheets;
        }
        QVERIFY(!runs[0].isEmpty());
        QVERIFY(runs[0] != runs[1]);
    }

    // Every count from 1 to 1000 is taken, whatever digits it has.
    void acceptedCounts_data()
    {
        QTest::addColumn<int>("count");
        for (const int count : {1, 9, 19, 1000})
            QTest::addRow("%d", count) << count;
    }
    void acceptedCounts()
    {
        QFETCH(int, count);
        const CatalogueFolder folder;
        QVERIFY(folder.isReady());
        const Run run = runProgram({"--random", QString::number(count), "--output", "party"}, {}, folder.path());
        QCOMPARE(run.err, QString());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, linesOf(sheetPaths(QStringLiteral("party/"), count)));
        QCOMPARE(folderEntries(folder.filePath(QStringLiteral("party"))).size(), count);
    }

    // Standard output that cannot take the text is a failure that says so,
    // and a batch stops at the first path it cannot print.
    void standardOutputFails_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<Output>("output");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QStringList>("written");
        const QStringList first{QStringLiteral("character-1.htm")};
        for (const Output output : {Output::FullDevice, Output::ClosedPipe}) {
            const char *where = output == Output::FullDevice ? "a full device" : "a pipe whose reader has left";
            const QString reason = output == Output::FullDevice ? "No space left on device" : "Broken pipe";
            QTest::addRow("a batch onto %s", where) << QStringList{"--random", "5"} << output << reason << first;
            QTest::addRow("the help onto %s", where) << QStringList{"--help"} << output << reason << QStringList{};
            QTest::addRow("the version onto %s", where)
                << QStringList{"--version"} << output << reason << QStringList{};
        }
    }
    void standardOutputFails()
    {
        QFETCH(QStringList, arguments);
        QFETCH(Output, output);
        QFETCH(QString, reason);
        QFETCH(QStringList, written);
        const CatalogueFolder folder;
        QVERIFY(folder.isReady());
        const QStringList before = folderEntries(folder.path());
        const Run run = runWithOutput(arguments, output, folder.path());
        QCOMPARE(run.err, QStringLiteral("wyrmholt: standard output: %1.\n").arg(reason));
        QCOMPARE(run.exitCode, 1);
        QStringList after = before + written;
        after.sort();
        QCOMPARE(folderEntries(folder.path()), after);
    }

    // A name in bytes that are not UTF-8, on the command line or as the
    // current folder, is the one written and printed, never its look-alike
    // (the name with the bytes decoded to U+FFFD), which holds an earlier
    // sheet and catalogues of its own.
    void namesInBytes_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QByteArray>("out");
        QTest::addColumn<QByteArray>("err");
        QTest::addColumn<QByteArray>("sheetFolder");
        QTest::addColumn<bool>("ownCatalogues");
        const QByteArray latin1 = "P/bad\xff\xfename";
        const QByteArray made = "P/new\xff\xfename";
        const QString inLatin1 = QStringLiteral("cd \"$(printf 'P/bad\\377\\376name')\" && exec \"$0\" ");
        QTest::newRow("--output, a folder") << "exec \"$0\" --random 2 --output \"$(printf 'P/bad\\377\\376name')\""
                                            << 0 << latin1 + "/character-1.htm\n" + latin1 + "/character-2.htm\n"
                                            << QByteArray() << latin1 << false;
        QTest::newRow("--output, a missing folder")
            << "exec \"$0\" --random 2 --output \"$(printf 'P/new\\377\\376name/')\"" << 0
            << made + "/character-1.htm\n" + made + "/character-2.htm\n"
            << QByteArray() << made << false;
        QTest::newRow("--output, a file")
            << "exec \"$0\" --random 2 --output \"$(printf 'P/file\\377name')\"" << 1 << QByteArray()
            << QByteArray("wyrmholt: P/file\xffname: Invalid filename.\n") << QByteArray() << false;
        QTest::newRow("the current folder")
            << inLatin1 + "--random 2" << 0 << QByteArray("character-1.htm\ncharacter-2.htm\n") << QByteArray()
            << latin1 << true;
        QTest::newRow("the current folder, --output beneath it")
            << inLatin1 + "--random 1 --output party" << 0 << QByteArray("party/character-1.htm\n") << QByteArray()
            << latin1 + "/party" << true;
        QTest::newRow("an argument") << "exec \"$0\" \"$(printf 'hero\\351.htm')\"" << 2 << QByteArray()
                                     << QByteArray("wyrmholt: unexpected argument 'hero\xe9.htm'\n"
                                                   "Try 'wyrmholt --help' for more information.\n")
                                     << QByteArray() << false;
    }
    void namesInBytes()
    {
        QFETCH(QString, command);
        QFETCH(int, exitCode);
        QFETCH(QByteArray, out);
        QFETCH(QByteArray, err);
        QFETCH(QByteArray, sheetFolder);
        QFETCH(bool, ownCatalogues);
        const CatalogueFolder folder;
        QVERIFY(folder.isReady());
        const QByteArray root = QFile::encodeName(folder.path()) + '/';
        const QByteArray replaced = "\xef\xbf\xbd\xef\xbf\xbd";
        const QByteArray earlier = "an earlier sheet\n";
        // The folders in Latin-1 and their look-alikes, each with a weapon of its own.
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("P")));
        for (const QByteArray &name :
             {QByteArray("P/bad\xff\xfename"), "P/bad" + replaced + "name", "P/new" + replaced + "name"}) {
            QCOMPARE(::mkdir((root + name).constData(), 0755), 0);
            const bool lookAlike = name.contains(replaced);
            for (const char *catalogue : {"prof.txt", "equip.txt"})
                QVERIFY(
                    writeBytesAt(root + name + '/' + catalogue, fileBytes(folder.filePath(QLatin1String(catalogue)))));
            QVERIFY(writeBytesAt(root + name + "/weapon.txt", lookAlike ? "False blade\n" : "True blade\n"));
            if (lookAlike)
                QVERIFY(writeBytesAt(root + name + "/character-1.htm", earlier));
        }
        QVERIFY(writeBytesAt(root + "P/file\xffname", earlier));
        const QByteArrayList folders = folderEntryBytes(root + "P");

        const ByteRun run = runInShell(command, folder.path());
        QCOMPARE(run.err, err);
        QCOMPARE(run.out, out);
        QCOMPARE(run.exitCode, exitCode);
        // Nothing beside the folders but the one made, when it was missing.
        QByteArrayList expected = folders;
        const QByteArray made = sheetFolder.startsWith("P/") ? sheetFolder.mid(2) : QByteArray();
        if (!made.isEmpty() && !made.contains('/') && !expected.contains(made))
            expected << made;
        std::sort(expected.begin(), expected.end());
        QCOMPARE(folderEntryBytes(root + "P"), expected);
        for (const QByteArray &lookAlike : {"P/bad" + replaced + "name", "P/new" + replaced + "name"}) {
            QCOMPARE(folderEntryBytes(root + lookAlike),
                     (QByteArrayList{"character-1.htm", "equip.txt", "prof.txt", "weapon.txt"}));
            QCOMPARE(fileBytesAt(root + lookAlike + "/character-1.htm"), earlier);
        }
        if (sheetFolder.isEmpty())
            return;
        const qsizetype count = out.count('\n');
        QByteArrayList sheets;
        for (qsizetype number = 1; number <= count; ++number)
            sheets << "character-" + QByteArray::number(number) + ".htm";
        const QByteArrayList entries = folderEntryBytes(root + sheetFolder);
        for (const QByteArray &sheet : sheets) {
            QVERIFY2(entries.contains(sheet), sheet.constData());
            const QByteArray bytes = fileBytesAt(root + sheetFolder + '/' + sheet);
            QVERIFY(bytes.endsWith("</body></html>\r\n"));
            QVERIFY(!bytes.contains("False blade"));
            QCOMPARE(bytes.contains("\r\n0. True blade\r\n"), ownCatalogues);
        }
    }

    void printedPaths_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("folder");
        QTest::newRow("the current folder") << QStringList{"--random", "2"} << "";
        QTest::newRow("a folder") << QStringList{"--random", "2", "--output", "party"} << "party/";
        QTest::newRow("a folder with its slash") << QStringList{"--random", "2", "--output=party/"} << "party/";
        QTest::newRow("a Qt option besides") << QStringList{"-platform", "nonesuch", "--random", "2"} << "";
        QTest::newRow("a missing folder, made with its parents")
            << QStringList{"--random", "2", "--output", "new/party"} << "new/party/";
    }
    void printedPaths()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, folder);
        const CatalogueFolder catalogues;
        QVERIFY(catalogues.isReady());
        QVERIFY(QDir(catalogues.path()).mkdir(QStringLiteral("party")));
        const Run run = runProgram(arguments, {}, catalogues.path());
        QCOMPARE(run.err, QString());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, linesOf(sheetPaths(folder, 2)));
        for (const QString &path : sheetPaths(folder, 2))
            QVERIFY(fileBytes(catalogues.filePath(path)).contains("\r\n<pre>Character Level: 1\r\n"));
    }

    // As Save does: the new sheet takes the old one's place, and its permissions.
    void replacesAnEarlierSheet()
    {
        const CatalogueFolder folder;
        QVERIFY(folder.isReady());
        const QString earlier = folder.filePath(QStringLiteral("character-1.htm"));
        QVERIFY(writeBytes(earlier, "an earlier sheet\n"));
        QVERIFY(writeBytes(folder.filePath(QStringLiteral("character-2.htm")), "another\n"));
        const QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
        QVERIFY(QFile::setPermissions(earlier, permissions));
        const Run run = runProgram({"--random", "1"}, {}, folder.path());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, u"character-1.htm\n");
        const QByteArray sheet = fileBytes(earlier);
        QVERIFY(sheet.startsWith("<html><head>\r\n") && sheet.endsWith("</body></html>\r\n"));
        const QFile::Permissions ofTheCaller = QFile::ReadUser | QFile::WriteUser | QFile::ExeUser;
        QCOMPARE(QFile::permissions(earlier) & ~ofTheCaller, permissions);
        QCOMPARE(fileBytes(folder.filePath(QStringLiteral("character-2.htm"))), "another\n");
    }

    // Each failure in the words of its box. A level that cannot be read and
    // a folder that cannot be written stop the run; the sheets before it stay.
    void failures_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("setUp");
        QTest::addColumn<QStringList>("written");
        QTest::addColumn<QString>("failure");
        QTest::newRow("a level that cannot be read") << QStringList{"--random", "3", "--level", "x"} << ""
                                                     << QStringList{} << "'x' is not a valid integer value.";
        QTest::newRow("a catalogue that cannot be opened") << QStringList{"--random", "3"} << "remove prof.txt"
                                                           << sheetPaths(QString(), 3) << "Cannot open file prof.txt.";
        // A failure on a path names it first; the catalogue's and the level's name theirs already.
        QTest::newRow("a folder that is a file") << QStringList{"--random", "3", "--output", "equip.txt"} << ""
                                                 << QStringList{} << "equip.txt: Invalid filename.";
        QTest::newRow("a folder beneath a file") << QStringList{"--random", "3", "--output", "equip.txt/party"} << ""
                                                 << QStringList{} << "equip.txt/party: Invalid filename.";
        QTest::newRow("a sheet's name taken by a folder")
            << QStringList{"--random", "3"} << "folder character-2.htm" << QStringList{"character-1.htm"}
            << "character-2.htm: File access denied.";
        QTest::newRow("a names file that cannot be opened") << QStringList{"--random", "3", "--names", "names.txt"}
                                                            << "" << QStringList{} << "Cannot open file names.txt.";
        QTest::newRow("a names file that is a folder")
            << QStringList{"--random", "3", "--names", "names.txt", "--pdf", "party.pdf"} << "folder names.txt"
            << QStringList{} << "Cannot open file names.txt.";
        QTest::newRow("a names file without names") << QStringList{"--random", "3", "--names", "empty.txt"}
                                                    << "empty empty.txt" << QStringList{} << "No names in empty.txt.";
        QTest::newRow("a PDF in a missing folder")
            << QStringList{"--random", "3", "--pdf", "missing/party.pdf"} << "" << sheetPaths(QString(), 3)
            << "missing/party.pdf: Invalid filename.";
        QTest::newRow("a PDF's name taken by a folder")
            << QStringList{"--random", "2", "--pdf", "party.pdf"} << "folder party.pdf" << sheetPaths(QString(), 2)
            << "party.pdf: File access denied.";
        QTest::newRow("a folder the user may not write")
            << QStringList{"--random", "3", "--output", "locked"} << "locked folder locked" << QStringList{}
            << "locked/character-1.htm: File access denied.";
        QTest::newRow("a folder that cannot be made")
            << QStringList{"--random", "3", "--output", "locked/party/"} << "locked folder locked" << QStringList{}
            << "locked/party/: File access denied.";
    }
    void failures()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, setUp);
        QFETCH(QStringList, written);
        QFETCH(QString, failure);
        const CatalogueFolder folder;
        QVERIFY(folder.isReady());
        const QString named = setUp.section(u' ', -1);
        if (setUp.startsWith(u"remove"))
            QVERIFY(QFile::remove(folder.filePath(named)));
        if (setUp.contains(u"folder"))
            QVERIFY(QDir(folder.path()).mkdir(named));
        if (setUp.startsWith(u"empty"))
            QVERIFY(writeBytes(folder.filePath(named), "\n\r\n"));
        const bool locked = setUp.startsWith(u"locked");
        if (locked)
            QVERIFY(QFile::setPermissions(folder.filePath(named),
                                          QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther));
        const QStringList before = folderEntries(folder.path());
        const Run run = runProgram(arguments, {}, folder.path(), locked);
        QCOMPARE(run.err, QStringLiteral("wyrmholt: %1\n").arg(failure));
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.out, linesOf(written));
        QStringList after = before + written;
        after.sort();
        QCOMPARE(folderEntries(folder.path()), after);
        if (locked)
            QCOMPARE(folderEntries(folder.filePath(named)), QStringList());
        // Its list stays empty on every sheet.
        if (setUp.startsWith(u"remove"))
            for (const QString &path : written)
                QVERIFY(fileBytes(folder.filePath(path)).contains("<h3>-Nonweapon Profiencies-</h3>\r\n<br>\r\n"));
    }

    // One seed, one party, byte for byte, wherever it is written; another
    // seed, another party. Names come from a stream of their own, so naming
    // a seeded party changes none of its characters.
    void aSeedMakesThePartyAgain()
    {
        const CatalogueFolder folder;
        QVERIFY(folder.isReady());
        QVERIFY(
            writeBytes(folder.filePath(QStringLiteral("names.txt")), "Aldric\nBrenna\nCorwin\nDagny\nEsk\nFenna\n"));
        const QStringList party{"--random", "6", "--level", "3", "--class", "fighter,mage"};
        const auto runIn = [&](const QString &output, const QStringList &more) {
            QVERIFY(QDir(folder.path()).mkdir(output));
            const Run run = runProgram(party + more + QStringList{"--output", output}, {}, folder.path());
            QCOMPARE(run.err, QString());
            QCOMPARE(run.exitCode, 0);
            QCOMPARE(run.out, linesOf(sheetPaths(output + u'/', 6)));
        };
        runIn(QStringLiteral("first"), {"--seed", "4294967295"});
        runIn(QStringLiteral("again"), {"--seed=4294967295"});
        runIn(QStringLiteral("another"), {"--seed", "4294967294"});
        runIn(QStringLiteral("named"), {"--seed", "4294967295", "--names", "names.txt"});
        const QList<QByteArray> first = sheetsIn(folder.filePath(QStringLiteral("first")), 6);
        QCOMPARE(sheetsIn(folder.filePath(QStringLiteral("again")), 6), first);
        const QList<QByteArray> another = sheetsIn(folder.filePath(QStringLiteral("another")), 6);
        for (const QByteArray &sheet : another)
            QVERIFY(!first.contains(sheet));
        const QList<QByteArray> named = sheetsIn(folder.filePath(QStringLiteral("named")), 6);
        for (int i = 0; i < 6; ++i) {
            QCOMPARE(sheetName(first[i]), QString());
            QVERIFY(!sheetName(named[i]).isEmpty());
            QCOMPARE(unnamed(named[i]), first[i]);
        }
    }

    // Every race and class among the listed ones, each pair of them in a large
    // batch; the names as typed in any letter case, with spaces around.
    void narrowedRacesAndClasses_data()
    {
        QTest::addColumn<QStringList>("order");
        QTest::addColumn<QStringList>("races");
        QTest::addColumn<QStringList>("classes");
        QTest::newRow("two of each") << QStringList{"--race", "elf,HALF-ELF", "--class=Priest,tHiEf"}
                                     << QStringList{"Elf", "Half-Elf"} << QStringList{"Thief", "Priest"};
        QTest::newRow("one race, repeated, with spaces")
            << QStringList{"--race", " gnome , Gnome", "--class", "Mage,Fighter,Mage"} << QStringList{"Gnome"}
            << QStringList{"Fighter", "Mage"};
        QTest::newRow("seeded, one class")
            << QStringList{"--class", "Mage", "--seed", "0"}
            << QStringList{"Human", "Elf", "Gnome", "Halfling", "Half-Elf"} << QStringList{"Mage"};
        QTest::newRow("the last of each given counts")
            << QStringList{"--race", "Human", "--race", "Halfling", "--class", "Thief,Fighter"}
            << QStringList{"Halfling"} << QStringList{"Fighter", "Thief"};
    }
    void narrowedRacesAndClasses()
    {
        QFETCH(QStringList, order);
        QFETCH(QStringList, races);
        QFETCH(QStringList, classes);
        const CatalogueFolder folder;
        QVERIFY(folder.isReady());
        const int count = 200;
        const Run run = runProgram(QStringList{"--random", QString::number(count)} + order, {}, folder.path());
        QCOMPARE(run.err, QString());
        QCOMPARE(run.exitCode, 0);
        QSet<QString> pairs;
        for (const QByteArray &sheet : sheetsIn(folder.path(), count)) {
            const QString race = labelled(sheet, QStringLiteral("Character Race: "));
            const QString charClass = labelled(sheet, QStringLiteral("Character Class: "));
            QVERIFY2(races.contains(race), qPrintable(race));
            QVERIFY2(classes.contains(charClass), qPrintable(charClass));
            pairs.insert(race + u' ' + charClass);
        }
        QCOMPARE(pairs.size(), races.size() * classes.size());
    }

    // No name twice while any is left, then a new round; each is the sheet's
    // name as a typed one is, mark-up and all.
    void namesFromAFile_data()
    {
        QTest::addColumn<int>("count");
        QTest::newRow("as many as the names") << 4;
        QTest::newRow("fewer") << 3;
        QTest::newRow("more") << 10;
    }
    void namesFromAFile()
    {
        QFETCH(int, count);
        const CatalogueFolder folder;
        QVERIFY(folder.isReady());
        QVERIFY(writeBytes(folder.filePath(QStringLiteral("names.txt")),
                           "Aldric\r\n\r\nBrenna\r\n<i>Corwin</i>\r\nDagny the Grey\r\n\r\n"));
        const QStringList all{"<i>Corwin</i>", "Aldric", "Brenna", "Dagny the Grey"};
        const Run run = runProgram({"--random", QString::number(count), "--names", "names.txt"}, {}, folder.path());
        QCOMPARE(run.err, QString());
        QCOMPARE(run.exitCode, 0);
        QStringList names;
        for (const QByteArray &sheet : sheetsIn(folder.path(), count)) {
            names << sheetName(sheet);
            QVERIFY2(all.contains(names.back()), qPrintable(names.back()));
        }
        for (qsizetype round = 0; round < names.size(); round += all.size()) {
            const QStringList inRound = names.mid(round, all.size());
            QCOMPARE(QSet<QString>(inRound.cbegin(), inRound.cend()).size(), inRound.size());
        }
    }

    // The whole party in one PDF, on the locale's paper, without any display
    // whatever the environment names: each character from a page of its own,
    // in the order of the sheets, printed as Print prints a sheet, its pages'
    // feet naming it and counting its own pages. An earlier file of that
    // name is replaced, as a sheet is.
    void partyInOnePdf_data()
    {
        QTest::addColumn<Environment>("environment");
        QTest::addColumn<QString>("paper");
        QTest::newRow("C") << Environment{{"LC_ALL", "C.UTF-8"}} << "595 x 842 pts (A4)";
        QTest::newRow("en_US") << Environment{{"LC_ALL", "en_US.UTF-8"}} << "612 x 792 pts (letter)";
        QTest::newRow("de_DE") << Environment{{"LC_ALL", "de_DE.UTF-8"}} << "595 x 842 pts (A4)";
        QTest::newRow("an X display named that does not answer")
            << Environment{{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", unansweredDisplay()}} << "595 x 842 pts (A4)";
        QTest::newRow("no runtime folder") << Environment{{"XDG_RUNTIME_DIR", ""}} << "595 x 842 pts (A4)";
    }
    void partyInOnePdf()
    {
        QFETCH(Environment, environment);
        QFETCH(QString, paper);
        const CatalogueFolder folder;
        QVERIFY(folder.isReady());
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("party")));
        QVERIFY(writeBytes(folder.filePath(QStringLiteral("names.txt")), "Aldric\nBrenna\nCorwin\nDagny\n"));
        QVERIFY(writeBytes(folder.filePath(QStringLiteral("party.pdf")), "an earlier file\n"));
        const int count = 6;
        const Run run = runProgram({"--random", QString::number(count), "--level", "3", "--names", "names.txt",
                                    "--output", "party", "--pdf", "party.pdf", "--seed", "11"},
                                   environment, folder.path());
        QCOMPARE(run.err, QString());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, linesOf(sheetPaths(QStringLiteral("party/"), count) + QStringList{"party.pdf"}));
        const QString pdf = folder.filePath(QStringLiteral("party.pdf"));
        const QMap<QString, QString> info = poppler::info(pdf);
        QCOMPARE(info.value(QStringLiteral("Page size")), paper);
        QCOMPARE(info.value(QStringLiteral("Creator")), u"Wyrmholt Character Generator 1.0.2.1");

        const QStringList pages = poppler::pageTexts(pdf);
        QCOMPARE(QString::number(pages.size()), info.value(QStringLiteral("Pages")));
        qsizetype page = 0;
        for (const QByteArray &sheet : sheetsIn(folder.filePath(QStringLiteral("party")), count)) {
            const QString name = sheetName(sheet);
            QVERIFY(page < pages.size());
            QCOMPARE(poppler::bodyLines(pages[page]).value(0), name);
            // As many pages as the foot of the first one counts.
            const QString firstFoot = poppler::footLine(pages[page]);
            QVERIFY2(firstFoot.startsWith(name + QStringLiteral(" Page 1 of ")), qPrintable(firstFoot));
            const int ofPages = firstFoot.section(u' ', -1).toInt();
            QVERIFY(ofPages >= 1 && page + ofPages <= pages.size());
            QStringList printed;
            for (int number = 1; number <= ofPages; ++number, ++page) {
                QCOMPARE(poppler::footLine(pages[page]),
                         QStringLiteral("%1 Page %2 of %3").arg(name).arg(number).arg(ofPages));
                printed << poppler::words(poppler::bodyLines(pages[page]).join(u' '));
            }
            QCOMPARE(printed, poppler::sheetWords(sheet));
        }
        QCOMPARE(page, pages.size());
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
        // The socket is named with the folder it was looked for in.
        const QPair<QString, QString> gone{QStringLiteral("XDG_RUNTIME_DIR"), QStringLiteral("/nonexistent")};
        const QString waylandGone = QStringLiteral("Wayland on wayland-gone in /nonexistent");
        QTest::newRow("no display at all")
            << QStringList{} << Environment{} << "X11 (DISPLAY is not set) and " + noWayland;
        QTest::newRow("an X server that is gone")
            << QStringList{} << Environment{{"DISPLAY", x}} << "X11 on display " + x + " and " + noWayland;
        QTest::newRow("a compositor that is gone")
            << QStringList{} << Environment{{"WAYLAND_DISPLAY", "wayland-gone"}, gone}
            << "X11 (DISPLAY is not set) and " + waylandGone;
        QTest::newRow("X11 first on a Wayland session")
            << QStringList{} << Environment{{"XDG_SESSION_TYPE", "wayland"}, {"WAYLAND_DISPLAY", "wayland-gone"}, gone}
            << "X11 (DISPLAY is not set) and " + waylandGone;
        QTest::newRow("platform from the environment")
            << QStringList{} << Environment{{"QT_QPA_PLATFORM", "wayland"}, {"WAYLAND_DISPLAY", "wayland-gone"}, gone}
            << waylandGone;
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
