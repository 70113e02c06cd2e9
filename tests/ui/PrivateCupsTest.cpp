#include "support/PrivateCups.h"
#include "support/CurrentFolder.h"
#include "support/EnvironmentValue.h"
#include "support/FileContents.h"
#include "support/Offscreen.h"
#include "support/Poppler.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <grp.h>
#include <optional>
#include <pwd.h>
#include <sys/prctl.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace std::chrono_literals;

namespace {

QString userName()
{
    const passwd *user = getpwuid(geteuid());
    return user ? QString::fromLocal8Bit(user->pw_name) : QString::number(geteuid());
}

// A process that has ended; one that nobody has reaped yet counts as ended.
bool hasEnded(qint64 pid)
{
    if (kill(pid_t(pid), 0) != 0)
        return errno == ESRCH;
    const QList<QByteArray> fields = fileBytes(QStringLiteral("/proc/%1/stat").arg(pid)).split(')');
    return fields.size() > 1 && fields.last().trimmed().startsWith('Z');
}

bool endsWithin(qint64 pid, std::chrono::milliseconds time)
{
    const QDeadlineTimer deadline(time);
    while (!hasEnded(pid)) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(20);
    }
    return true;
}

// The lines of the kernel's tables of TCP and UDP sockets that belong to the process.
QStringList networkSocketsOf(qint64 pid)
{
    QStringList inodes;
    std::error_code error;
    for (const auto &descriptor :
         std::filesystem::directory_iterator(QStringLiteral("/proc/%1/fd").arg(pid).toStdString(), error)) {
        const std::string target = std::filesystem::read_symlink(descriptor.path(), error).string();
        if (target.starts_with("socket:[") && target.ends_with(']'))
            inodes << QString::fromStdString(target.substr(8, target.size() - 9));
    }
    QStringList found;
    for (const char *table : {"tcp", "tcp6", "udp", "udp6"}) {
        const QString path = QStringLiteral("/proc/%1/net/%2").arg(pid).arg(QLatin1String(table));
        for (const QString &line : QString::fromLatin1(fileBytes(path)).split(u'\n')) {
            const QStringList columns = line.simplified().split(u' ');
            if (columns.size() > 9 && inodes.contains(columns[9]))
                found << QLatin1String(table) + u' ' + line.simplified();
        }
    }
    return found;
}

// Whether the user lp can pass through the folder and each one above it, as
// cupsd's jobs must when it runs as root; asked of the system as lp itself.
bool lpPasses(const QString &folder)
{
    const passwd *user = getpwnam("lp");
    const group *group = getgrnam("lp");
    if (!user || !group)
        return false;
    const uid_t lpUser = user->pw_uid;
    const gid_t lpGroup = group->gr_gid;
    const QByteArray path = QFile::encodeName(folder);
    const pid_t child = fork();
    if (child == 0) {
        const bool passes = setgroups(0, nullptr) == 0 && setgid(lpGroup) == 0 && setuid(lpUser) == 0
            && access(path.constData(), X_OK) == 0;
        _exit(passes ? 0 : 1);
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The folder that holds the server's own, as the fixture chooses it: the
// temporary folder where cupsd can serve from it (a folder whose path its
// configuration takes as it stands, short enough for the socket's path,
// and, as root, one that lp can pass), else /tmp.
QString serversBase()
{
    const QString chosen = QFileInfo(QDir::tempPath()).canonicalFilePath();
    const QByteArray socket = QFile::encodeName(chosen + QStringLiteral("/wyrmholt-cups-XXXXXX/cupsd.sock"));
    const bool serves = QFileInfo(chosen).isDir()
        && QRegularExpression(QStringLiteral("^/[A-Za-z0-9_./+-]*$")).match(chosen).hasMatch()
        && std::size_t(socket.size()) < sizeof(sockaddr_un::sun_path) && (geteuid() != 0 || lpPasses(chosen));
    return serves ? chosen : QStringLiteral("/tmp");
}

PrivateCups::ToolRun submit(const PrivateCups &cups, const QByteArray &bytes)
{
    const CurrentTemporaryFolder folder({{QStringLiteral("document"), bytes}});
    if (!folder.isReady())
        return {false, -1, QStringLiteral("the document cannot be written")};
    return cups.runTool(QStringLiteral("lp"),
                        {QStringLiteral("-d"), cups.queue(), folder.filePath(QStringLiteral("document"))});
}

// One page with the text on it, printed through Qt to the printer.
bool printPage(const QString &printerName, const QString &title, const QString &text)
{
    QPrinter printer(QPrinterInfo::printerInfo(printerName));
    printer.setDocName(title);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    painter.drawText(QPointF(100, 100), text);
    return painter.end();
}

} // namespace

// The private print server the window tests print to, proved with CUPS's own
// tools and with Qt's printing.
class PrivateCupsTest : public OffscreenSuite {
    Q_OBJECT
    std::unique_ptr<PrivateCups> cups;

private Q_SLOTS:
    void init()
    {
        cups = std::make_unique<PrivateCups>();
        QVERIFY2(cups->isReady(), qPrintable(cups->failure()));
    }

    void cleanup() { cups.reset(); }

    void theServerAnswersOnItsOwnSocketOnly()
    {
        QCOMPARE(cups->queue(), QStringLiteral("tableprinter"));
        QCOMPARE(qEnvironmentVariable("CUPS_SERVER"), cups->socketPath());
        // In a folder of its own, in the temporary folder where it can serve, else in /tmp.
        const QFileInfo folder(QFileInfo(cups->socketPath()).path());
        QVERIFY2(folder.fileName().startsWith(u"wyrmholt-cups-"), qPrintable(cups->socketPath()));
        QCOMPARE(folder.path(), serversBase());

        const PrivateCups::ToolRun running = cups->runTool(QStringLiteral("lpstat"), {QStringLiteral("-r")});
        QCOMPARE(running.output, QStringLiteral("scheduler is running\n"));
        const PrivateCups::ToolRun queues = cups->runTool(QStringLiteral("lpstat"), {QStringLiteral("-e")});
        QCOMPARE(queues.output, QStringLiteral("tableprinter\n"));
        const PrivateCups::ToolRun device = cups->runTool(QStringLiteral("lpstat"), {QStringLiteral("-v")});
        QCOMPARE(device.output, QStringLiteral("device for tableprinter: sink:/\n"));
        const PrivateCups::ToolRun accepting = cups->runTool(QStringLiteral("lpstat"), {QStringLiteral("-a")});
        QVERIFY2(accepting.output.startsWith(QLatin1String("tableprinter accepting requests")),
                 qPrintable(accepting.output));

        // No TCP or UDP port, which parallel test runs would fight over.
        QCOMPARE(networkSocketsOf(cups->serverProcessId()), QStringList());
    }

    void aJobSentWithLpArrivesAsSent_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("copies");
        QByteArray everyByte;
        for (int value = 0; value < 256; ++value)
            everyByte += char(value);
        QByteArray megabyte(1 << 20, Qt::Uninitialized);
        QRandomGenerator random(26);
        for (char &byte : megabyte)
            byte = char(random.bounded(256));
        QTest::newRow("text") << QByteArray("Ysolde, fighter, level 3\n") << QStringLiteral("Ysolde") << 1;
        QTest::newRow("every byte value") << everyByte.repeated(4) << QStringLiteral("Every byte's sheet") << 3;
        QTest::newRow("a megabyte") << megabyte << QStringLiteral("A long \"sheet\"") << 2;
    }

    void aJobSentWithLpArrivesAsSent()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, title);
        QFETCH(int, copies);
        const CurrentTemporaryFolder folder({{QStringLiteral("document"), bytes}});
        QVERIFY(folder.isReady());

        const PrivateCups::ToolRun sent =
            cups->runTool(QStringLiteral("lp"),
                          {QStringLiteral("-d"), QStringLiteral("tableprinter"), QStringLiteral("-t"), title,
                           QStringLiteral("-n"), QString::number(copies), folder.filePath(QStringLiteral("document"))});
        QVERIFY2(sent.succeeded(), qPrintable(sent.output));
        QCOMPARE(sent.output, QStringLiteral("request id is tableprinter-1 (1 file(s))\n"));

        const std::optional<PrivateCups::Job> job = cups->waitForNextJob();
        QVERIFY2(job, qPrintable(cups->failure()));
        QCOMPARE(job->id, 1);
        QVERIFY(job->document() == bytes);
        QCOMPARE(job->queue, u"tableprinter");
        QCOMPARE(job->title, title);
        QCOMPARE(job->copies, copies);
        QCOMPARE(job->user, userName());
        QCOMPARE(cups->receivedJobs().size(), std::size_t{1});
    }

    void jobsArriveOneAfterAnother()
    {
        for (const QByteArray &bytes : {QByteArray("first\n"), QByteArray("second\n"), QByteArray("third\n")}) {
            const PrivateCups::ToolRun sent = submit(*cups, bytes);
            QVERIFY2(sent.succeeded(), qPrintable(sent.output));
        }
        QStringList documents;
        for (int count = 0; count < 3; ++count) {
            const std::optional<PrivateCups::Job> job = cups->waitForNextJob();
            QVERIFY2(job, qPrintable(cups->failure()));
            QCOMPARE(job->id, count + 1);
            documents << QString::fromLatin1(job->document());
        }
        QCOMPARE(documents, QStringList({"first\n", "second\n", "third\n"}));

        QVERIFY(!cups->waitForNextJob(200ms));
        QVERIFY2(cups->failure().startsWith(QLatin1String("private CUPS server: no new job reached tableprinter within "
                                                          "200 ms; the jobs the server knows: tableprinter-1 ")),
                 qPrintable(cups->failure()));
        QVERIFY2(cups->failure().contains(QLatin1String("tableprinter-3 ")), qPrintable(cups->failure()));
    }

    void qtListsTheQueueAndItsPageArrivesAsAPdf()
    {
        QCOMPARE(QPrinterInfo::availablePrinterNames(), QStringList{QStringLiteral("tableprinter")});
        QVERIFY(printPage(QStringLiteral("tableprinter"), QStringLiteral("Ysolde"), QStringLiteral("Ysolde the bold")));

        const std::optional<PrivateCups::Job> job = cups->waitForNextJob();
        QVERIFY2(job, qPrintable(cups->failure()));
        QCOMPARE(job->title, QStringLiteral("Ysolde"));
        QVERIFY(job->document().startsWith("%PDF-"));
        const QStringList pages = poppler::pageTexts(job->documentPath);
        QCOMPARE(pages.size(), 1);
        QCOMPARE(poppler::words(pages[0]), QStringList({"Ysolde", "the", "bold"}));
    }

    // libcups keeps the server it first used; each fixture names its own to
    // Qt, and the one before it comes back after it.
    void qtFollowsEachServerInTurn()
    {
        QCOMPARE(QPrinterInfo::availablePrinterNames(), QStringList{QStringLiteral("tableprinter")});
        const QString outerSocket = cups->socketPath();
        {
            const PrivateCups other(QStringLiteral("otherprinter"));
            QVERIFY2(other.isReady(), qPrintable(other.failure()));
            QVERIFY(other.socketPath() != outerSocket);
            QCOMPARE(qEnvironmentVariable("CUPS_SERVER"), other.socketPath());
            QCOMPARE(QPrinterInfo::availablePrinterNames(), QStringList{QStringLiteral("otherprinter")});
        }
        QCOMPARE(qEnvironmentVariable("CUPS_SERVER"), outerSocket);
        QCOMPARE(QPrinterInfo::availablePrinterNames(), QStringList{QStringLiteral("tableprinter")});
    }

    // A raw queue, and one with a PPD that names its paper; both keep their
    // jobs as the first one does, each job with its queue's name.
    void moreQueuesTakeJobsToo()
    {
        QVERIFY2(cups->addQueue(QStringLiteral("shelfprinter")), qPrintable(cups->failure()));
        QVERIFY2(cups->addQueue(QStringLiteral("letterprinter"), sinkPpd("Letter")), qPrintable(cups->failure()));
        QCOMPARE(QPrinterInfo::availablePrinterNames(),
                 (QStringList{QStringLiteral("letterprinter"), QStringLiteral("shelfprinter"),
                              QStringLiteral("tableprinter")}));
        QCOMPARE(QPrinterInfo::printerInfo(QStringLiteral("letterprinter")).defaultPageSize().id(), QPageSize::Letter);
        QVERIFY(!QPrinterInfo::printerInfo(QStringLiteral("shelfprinter")).defaultPageSize().isValid());
        for (const QString &queue : {QStringLiteral("shelfprinter"), QStringLiteral("letterprinter")}) {
            const CurrentTemporaryFolder folder({{QStringLiteral("document"), "%PDF-1.4 for " + queue.toUtf8()}});
            const PrivateCups::ToolRun sent =
                cups->runTool(QStringLiteral("lp"),
                              {QStringLiteral("-d"), queue, QStringLiteral("-o"),
                               QStringLiteral("sides=two-sided-long-edge"), folder.filePath("document")});
            QVERIFY2(sent.succeeded(), qPrintable(sent.output));
            const std::optional<PrivateCups::Job> job = cups->waitForNextJob();
            QVERIFY2(job, qPrintable(cups->failure()));
            QCOMPARE(job->queue, queue);
            QCOMPARE(job->document(), "%PDF-1.4 for " + queue.toUtf8());
            QVERIFY2(job->options.split(u' ').contains(u"sides=two-sided-long-edge"), qPrintable(job->options));
        }
    }

    void aRejectingQueueRefusesJobsUntilItAcceptsAgain()
    {
        QVERIFY2(cups->rejectJobs(), qPrintable(cups->failure()));
        const PrivateCups::ToolRun refused = submit(*cups, "refused\n");
        QVERIFY(refused.started);
        QVERIFY(refused.exitCode != 0);
        // lp names itself by the path it was started from.
        QVERIFY2(refused.output.endsWith(QLatin1String("lp: Destination \"tableprinter\" is not accepting jobs.\n")),
                 qPrintable(refused.output));
        const PrivateCups::ToolRun state = cups->runTool(QStringLiteral("lpstat"), {QStringLiteral("-a")});
        QVERIFY2(state.output.startsWith(QLatin1String("tableprinter not accepting requests")),
                 qPrintable(state.output));
        QCOMPARE(cups->runTool(QStringLiteral("lpstat"), {"-W", "all", "-o"}).output, QString());

        QVERIFY2(cups->acceptJobs(), qPrintable(cups->failure()));
        const PrivateCups::ToolRun taken = submit(*cups, "taken\n");
        QVERIFY2(taken.succeeded(), qPrintable(taken.output));
        const std::optional<PrivateCups::Job> job = cups->waitForNextJob();
        QVERIFY2(job, qPrintable(cups->failure()));
        QCOMPARE(job->document(), QByteArray("taken\n"));
    }

    void aStoppedServerTakesNoJob()
    {
        const QByteArray delivered("delivered before the stop\n");
        QVERIFY(submit(*cups, delivered).succeeded());
        QVERIFY2(cups->waitForNextJob(), qPrintable(cups->failure()));
        const qint64 server = cups->serverProcessId();

        QVERIFY2(cups->stop(), qPrintable(cups->failure()));
        QVERIFY(hasEnded(server));
        QCOMPARE(cups->serverProcessId(), 0);
        const PrivateCups::ToolRun refused = submit(*cups, "too late\n");
        QVERIFY(refused.started);
        QVERIFY(refused.exitCode != 0);
        QCOMPARE(cups->runTool(QStringLiteral("lpstat"), {QStringLiteral("-r")}).output,
                 QStringLiteral("scheduler is not running\n"));
        QCOMPARE(QPrinterInfo::availablePrinterNames(), QStringList());
        QCOMPARE(cups->receivedJobs().size(), std::size_t{1});
        QCOMPARE(cups->receivedJobs()[0].document(), delivered);
    }

    void theEndLeavesNothingBehind()
    {
        std::optional<PrivateCups> own(std::in_place);
        QVERIFY2(own->isReady(), qPrintable(own->failure()));
        QVERIFY(submit(*own, "kept until the end\n").succeeded());
        QVERIFY2(own->waitForNextJob(), qPrintable(own->failure()));
        const qint64 server = own->serverProcessId();
        const QString folder = QFileInfo(own->socketPath()).path();
        QVERIFY(QFileInfo::exists(folder));

        own.reset();
        QVERIFY(hasEnded(server));
        QVERIFY(!QFileInfo::exists(folder));
        QCOMPARE(qEnvironmentVariable("CUPS_SERVER"), cups->socketPath());
    }

    void theServerEndsWithAKilledTest()
    {
        QProcess holder;
        holder.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
        holder.start(QStringLiteral(WYRMHOLT_CUPS_HOLDER), QStringList());
        QVERIFY2(holder.waitForReadyRead(30000), holder.readAllStandardError().constData());
        const QStringList held = QString::fromLocal8Bit(holder.readLine()).trimmed().split(u' ');
        QCOMPARE(held.size(), 2);
        const qint64 server = held[0].toLongLong();
        const QString folder = held[1];
        QVERIFY(server > 0);
        QVERIFY(!hasEnded(server));

        kill(pid_t(holder.processId()), SIGKILL);
        QVERIFY(holder.waitForFinished());
        QVERIFY2(endsWithin(server, 10s), "cupsd outlived the killed test");
        // It ended as it does when stopped, taking its socket with it; only its
        // folder is left for this test to remove.
        QVERIFY(!QFileInfo::exists(QDir(folder).filePath(QStringLiteral("cupsd.sock"))));
        QVERIFY(QDir(folder).removeRecursively());
    }

    void aFolderThatCannotServeGivesWayToTmp_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("serves");
        QTest::newRow("missing") << QStringLiteral("missing") << false;
        QTest::newRow("a space in its path") << QStringLiteral("with space") << false;
        QTest::newRow("too long for a socket") << QStringLiteral("long-").repeated(20) << false;
        // As root cupsd runs its jobs as lp, who cannot pass a private folder.
        QTest::newRow("private") << QStringLiteral("private") << (geteuid() != 0);
        QTest::newRow("plain") << QStringLiteral("plain") << true;
    }

    void aFolderThatCannotServeGivesWayToTmp()
    {
        QFETCH(QString, name);
        QFETCH(bool, serves);
        const QTemporaryDir parent(QStringLiteral("/tmp/wyrmholt-cups-test-XXXXXX"));
        QVERIFY(parent.isValid());
        QVERIFY(QFile::setPermissions(
            parent.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther));
        const QString base = parent.filePath(name);
        if (name != QLatin1String("missing"))
            QVERIFY(QDir().mkdir(base));
        if (name == QLatin1String("private"))
            QVERIFY(QFile::setPermissions(base, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

        const EnvironmentValue tmpdir("TMPDIR", QFile::encodeName(base));
        const PrivateCups chosen;
        QVERIFY2(chosen.isReady(), qPrintable(chosen.failure()));
        QCOMPARE(QFileInfo(QFileInfo(chosen.socketPath()).path()).path(), serves ? base : QStringLiteral("/tmp"));
        QCOMPARE(chosen.runTool(QStringLiteral("lpstat"), {QStringLiteral("-e")}).output,
                 QStringLiteral("tableprinter\n"));
    }

    void aQueueTheServerRefusesFailsWithTheReason()
    {
        const PrivateCups refused(QStringLiteral("no/slash"));
        QVERIFY(!refused.isReady());
        QCOMPARE(refused.failure(),
                 QStringLiteral("private CUPS server: lpadmin could not make the queue no/slash: "
                                "lpadmin: Printer name can only contain printable characters."));
    }
};

QTEST_MAIN(PrivateCupsTest)
#include "PrivateCupsTest.moc"
