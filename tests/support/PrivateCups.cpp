#include "support/PrivateCups.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QtTest>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <cups/cups.h>
#include <grp.h>
#include <pwd.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace std::chrono_literals;

namespace {

constexpr std::chrono::milliseconds toolTime = 20s;
constexpr std::chrono::milliseconds serverStartTime = 20s;
constexpr std::chrono::milliseconds serverStopTime = 10s;

QString inSeconds(std::chrono::milliseconds time)
{
    return QString::number(std::chrono::duration_cast<std::chrono::seconds>(time).count());
}

// Where Debian keeps cupsd's helpers, which the server's own ServerBin links to.
const QString systemServerBin = QStringLiteral("/usr/lib/cups");

const QString folderTemplate = QStringLiteral("wyrmholt-cups-XXXXXX");
const QString socketName = QStringLiteral("cupsd.sock");

// The queue's device: keeps each job in a folder named by its number, made
// whole under a dot name and then renamed, so that a reader never sees half a
// job. With no arguments cupsd asks which devices it serves.
const QString sinkScript = QStringLiteral(R"(#!/bin/sh
received='@received@'
if [ $# -eq 0 ]; then
    echo 'direct sink "Unknown" "Test sink"'
    exit 0
fi
part="$received/.$1"
mkdir "$part" || exit 1
if [ $# -ge 6 ]; then cat -- "$6"; else cat; fi >"$part/document" || exit 1
printf '%s' "$2" >"$part/user" && printf '%s' "$3" >"$part/title" && printf '%s' "$4" >"$part/copies" &&
    printf '%s' "$5" >"$part/options" && printf '%s' "$PRINTER" >"$part/queue" && mv "$part" "$received/$1"
)");

// Paths cupsd's configuration and the script above take as they stand.
const QRegularExpression plainPath(QStringLiteral("^/[A-Za-z0-9_./+-]*$"));

bool runsAsRoot()
{
    return geteuid() == 0;
}

// The package that brings a CUPS program, for the failure that says it is missing.
QString packageOf(const QString &program)
{
    return program == QLatin1String("cupsd") ? QStringLiteral("cups-daemon") : QStringLiteral("cups-client");
}

// The administration tools live in sbin, which an ordinary user's PATH may lack.
QString findProgram(const QString &name)
{
    const QString onPath = QStandardPaths::findExecutable(name);
    return onPath.isEmpty()
        ? QStandardPaths::findExecutable(name, {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")})
        : onPath;
}

QString notInstalled(const QString &program)
{
    return QStringLiteral("%1 is not installed (not on PATH, nor in /usr/sbin or /sbin); "
                          "scripts/install-dependencies installs %2")
        .arg(program, packageOf(program));
}

// A process of the fixture's ends with the test process, also a killed one.
void endWithThisProcess(QProcess &process)
{
    const pid_t parent = getpid();
    process.setChildProcessModifier([parent] {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        // The parent may have ended before the line above.
        if (getppid() != parent)
            _exit(127);
    });
}

struct LpAccount {
    uid_t user;
    gid_t group;
};

// Why the user lp cannot pass through the folder and each one above it, or
// nothing.
QString barsLp(const QString &folder, LpAccount lp)
{
    for (QString step = folder;; step = QFileInfo(step).path()) {
        struct stat status {};
        if (stat(QFile::encodeName(step).constData(), &status) != 0)
            return QStringLiteral("%1 cannot be examined: %2").arg(step, QString::fromLocal8Bit(std::strerror(errno)));
        const mode_t passes = status.st_uid == lp.user ? S_IXUSR : status.st_gid == lp.group ? S_IXGRP : S_IXOTH;
        if (!(status.st_mode & passes))
            return QStringLiteral("the user lp, as whom cupsd runs its jobs when started as root, cannot pass "
                                  "through %1 (mode %2)")
                .arg(step, QString::number(status.st_mode & 07777, 8));
        if (step == QLatin1String("/"))
            return {};
    }
}

// Why a folder cannot hold the server's temporary folder, or nothing.
QString unsuitable(const QString &base, std::optional<LpAccount> lp)
{
    const QFileInfo info(base);
    const QString canonical = info.canonicalFilePath();
    if (canonical.isEmpty() || !info.isDir())
        return QStringLiteral("it is not a folder");
    if (!plainPath.match(canonical).hasMatch())
        return QStringLiteral("its path %1 holds characters that cupsd's configuration cannot take").arg(canonical);
    const QByteArray socket = QFile::encodeName(canonical + u'/' + folderTemplate + u'/' + socketName);
    const auto room = sizeof(sockaddr_un::sun_path) - 1;
    if (std::size_t(socket.size()) > room)
        return QStringLiteral("the socket %1 would take %2 bytes, more than the %3 a Unix socket's path may have")
            .arg(QFile::decodeName(socket), QString::number(socket.size()), QString::number(room));
    return lp ? barsLp(canonical, *lp) : QString();
}

QString readText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

bool writeFile(const QString &path, const QString &text, QFile::Permissions permissions)
{
    QFile file(path);
    const QByteArray bytes = text.toUtf8();
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.setPermissions(permissions)
        && file.flush();
}

// The last lines of a text.
QString lastLines(const QString &text, int count)
{
    QStringList lines = text.trimmed().split(u'\n');
    if (lines.size() > count)
        lines = lines.mid(lines.size() - count);
    return lines.join(u'\n');
}

} // namespace

QByteArray sinkPpd(const QByteArray &defaultPaper)
{
    QByteArray ppd = R"ppd(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "SINK.PPD"
*Manufacturer: "Wyrmholt tests"
*Product: "(Sink)"
*ModelName: "Sink"
*ShortNickName: "Sink"
*NickName: "Sink"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: False
*DefaultColorSpace: Gray
*FileSystem: False
*Throughput: "1"
*LandscapeOrientation: Plus90
*TTRasterizer: Type42
*cupsFilter: "application/pdf 0 -"
*OpenUI *PageSize/Media Size: PickOne
*OrderDependency: 10 AnySetup *PageSize
*DefaultPageSize: @paper@
*PageSize Letter/US Letter: "<</PageSize[612 792]>>setpagedevice"
*PageSize A4/A4: "<</PageSize[595 842]>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion: PickOne
*OrderDependency: 10 AnySetup *PageRegion
*DefaultPageRegion: @paper@
*PageRegion Letter/US Letter: "<</PageSize[612 792]>>setpagedevice"
*PageRegion A4/A4: "<</PageSize[595 842]>>setpagedevice"
*CloseUI: *PageRegion
*OpenUI *Duplex/2-Sided Printing: PickOne
*OrderDependency: 10 AnySetup *Duplex
*DefaultDuplex: None
*Duplex None/Off: "<</Duplex false>>setpagedevice"
*Duplex DuplexNoTumble/Long Edge: "<</Duplex true/Tumble false>>setpagedevice"
*Duplex DuplexTumble/Short Edge: "<</Duplex true/Tumble true>>setpagedevice"
*CloseUI: *Duplex
*DefaultImageableArea: @paper@
*ImageableArea Letter/US Letter: "18 36 594 756"
*ImageableArea A4/A4: "18 36 577 806"
*DefaultPaperDimension: @paper@
*PaperDimension Letter/US Letter: "612 792"
*PaperDimension A4/A4: "595 842"
)ppd";
    return ppd.replace("@paper@", defaultPaper);
}

QByteArray PrivateCups::Job::document() const
{
    QFile file(documentPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

PrivateCups::PrivateCups(const QString &queue) : m_queue(queue)
{
    m_ready = start();
}

PrivateCups::~PrivateCups()
{
    stop();
    forgetServer();
}

bool PrivateCups::fail(const QString &why)
{
    m_failure = QStringLiteral("private CUPS server: ") + why;
    return false;
}

QString PrivateCups::path(const QString &name) const
{
    return m_folder->filePath(name);
}

bool PrivateCups::start()
{
    for (const QString &program : {QStringLiteral("cupsd"), QStringLiteral("lpstat"), QStringLiteral("lpadmin")}) {
        if (findProgram(program).isEmpty())
            return fail(notInstalled(program));
    }
    const QString exec = systemServerBin + QStringLiteral("/daemon/cups-exec");
    if (!QFileInfo(exec).isExecutable())
        return fail(QStringLiteral("%1, with which cupsd starts every job, is missing; "
                                   "scripts/install-dependencies installs cups-daemon")
                        .arg(exec));

    std::optional<LpAccount> lp;
    if (runsAsRoot()) {
        const passwd *user = getpwnam("lp");
        const group *group = getgrnam("lp");
        if (!user || !group)
            return fail(QStringLiteral("cupsd, started as root, runs its jobs as the user and group lp, "
                                       "which this machine lacks"));
        lp = LpAccount{user->pw_uid, group->gr_gid};
    }

    // The temporary folder of the user's choice where it can serve, else /tmp.
    QStringList bases{QStringLiteral("/tmp")};
    const QString chosen = QDir::cleanPath(qEnvironmentVariable("TMPDIR"));
    if (!chosen.isEmpty() && chosen != bases[0])
        bases.prepend(chosen);
    QStringList refusals;
    for (const QString &base : bases) {
        QString why = unsuitable(base, lp);
        if (why.isEmpty()) {
            auto folder = std::make_unique<QTemporaryDir>(QFileInfo(base).canonicalFilePath() + u'/' + folderTemplate);
            if (folder->isValid()) {
                m_folder = std::move(folder);
                break;
            }
            why = folder->errorString();
        }
        refusals << base + QStringLiteral(": ") + why;
    }
    if (!m_folder)
        return fail(QStringLiteral("no folder can hold the server (") + refusals.join(QStringLiteral("; ")) + u')');

    // From here on nothing in this test reaches the machine's own server.
    m_socket = path(socketName);
    nameServer();

    if (!writeFolders())
        return false;
    if (lp) {
        const QByteArray received = QFile::encodeName(path(QStringLiteral("received")));
        if (chown(received.constData(), lp->user, lp->group) != 0)
            return fail(QStringLiteral("the received jobs' folder cannot be given to lp: ")
                        + QString::fromLocal8Bit(std::strerror(errno)));
    }
    if (!startServer() || !waitUntilServerAnswers())
        return false;

    return addQueue(m_queue);
}

bool PrivateCups::addQueue(const QString &name, const QByteArray &ppd)
{
    // CUPS 2.4 still takes a raw queue and a queue with a PPD of its own
    // (with a warning that both are deprecated); the raw one needs no driver.
    QStringList arguments{QStringLiteral("-p"), name, QStringLiteral("-E"), QStringLiteral("-v"),
                          QStringLiteral("sink:/")};
    const QString ppdPath = path(name + QStringLiteral(".ppd"));
    if (ppd.isEmpty()) {
        arguments << QStringLiteral("-m") << QStringLiteral("raw");
    } else {
        QFile file(ppdPath);
        if (!file.open(QIODevice::WriteOnly) || file.write(ppd) != ppd.size() || !file.flush())
            return fail(QStringLiteral("the PPD of the queue %1 cannot be written").arg(name));
        arguments << QStringLiteral("-P") << ppdPath;
    }
    const ToolRun made = runTool(QStringLiteral("lpadmin"), arguments);
    if (!made.succeeded())
        return fail(QStringLiteral("lpadmin could not make the queue %1: %2").arg(name, made.output.trimmed()));
    return true;
}

bool PrivateCups::writeFolders()
{
    const QFile::Permissions everyonePasses =
        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
    const QFile::Permissions everyoneReads = everyonePasses | QFile::ReadGroup | QFile::ReadOther;
    // The top folder is only passed through by lp, never listed.
    if (!QFile::setPermissions(m_folder->path(), everyonePasses))
        return fail(QStringLiteral("%1 cannot be opened to lp").arg(m_folder->path()));
    for (const QString &name : {QStringLiteral("bin"), QStringLiteral("bin/backend"), QStringLiteral("root"),
                                QStringLiteral("spool"), QStringLiteral("spool/tmp"), QStringLiteral("cache"),
                                QStringLiteral("state"), QStringLiteral("log"), QStringLiteral("received")}) {
        if (!QDir().mkdir(path(name)) || !QFile::setPermissions(path(name), everyoneReads))
            return fail(QStringLiteral("the folder %1 cannot be made").arg(path(name)));
    }
    // The server's ServerBin is the system's, but for its backends.
    const QStringList helpers = QDir(systemServerBin).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    for (const QString &name : helpers) {
        if (name != QLatin1String("backend")
            && !QFile::link(systemServerBin + u'/' + name, path(QStringLiteral("bin/") + name)))
            return fail(QStringLiteral("%1 cannot be linked into the server's own ServerBin").arg(name));
    }
    QString sink = sinkScript;
    sink.replace(QStringLiteral("@received@"), path(QStringLiteral("received")));
    if (!writeFile(path(QStringLiteral("bin/backend/sink")), sink, everyoneReads | QFile::ExeGroup | QFile::ExeOther))
        return fail(QStringLiteral("the queue's backend cannot be written"));

    QString files = runsAsRoot() ? QStringLiteral("User lp\nGroup lp\nSystemGroup root\n") : QString();
    const QStringList folders = {QStringLiteral("ServerRoot root"),          QStringLiteral("ServerBin bin"),
                                 QStringLiteral("RequestRoot spool"),        QStringLiteral("TempDir spool/tmp"),
                                 QStringLiteral("CacheDir cache"),           QStringLiteral("StateDir state"),
                                 QStringLiteral("AccessLog log/access_log"), QStringLiteral("ErrorLog log/error_log"),
                                 QStringLiteral("PageLog log/page_log"),     QStringLiteral("Printcap printcap")};
    for (const QString &line : folders) {
        const qsizetype space = line.indexOf(u' ');
        files += line.first(space + 1) + path(line.sliced(space + 1)) + u'\n';
    }
    // Only the socket: no network port, which parallel test runs would share.
    const QString server = QStringLiteral("Listen ") + m_socket + QStringLiteral(R"(
Browsing No
WebInterface No
LogLevel info
ErrorPolicy abort-job
<Policy default>
  JobPrivateAccess all
  JobPrivateValues none
  SubscriptionPrivateAccess all
  SubscriptionPrivateValues none
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
)");
    if (!writeFile(path(QStringLiteral("cups-files.conf")), files, everyoneReads)
        || !writeFile(path(QStringLiteral("cupsd.conf")), server, everyoneReads))
        return fail(QStringLiteral("the server's configuration cannot be written"));
    return true;
}

bool PrivateCups::startServer()
{
    m_server.setProgram(findProgram(QStringLiteral("cupsd")));
    m_server.setArguments({QStringLiteral("-f"), QStringLiteral("-c"), path(QStringLiteral("cupsd.conf")),
                           QStringLiteral("-s"), path(QStringLiteral("cups-files.conf"))});
    // Into a file: a pipe nobody reads would stop the server once full.
    m_server.setStandardInputFile(QProcess::nullDevice());
    m_server.setProcessChannelMode(QProcess::MergedChannels);
    m_server.setStandardOutputFile(path(QStringLiteral("cupsd.out")));
    endWithThisProcess(m_server);
    m_server.start();
    if (!m_server.waitForStarted(int(serverStartTime.count())))
        return fail(QStringLiteral("cupsd cannot be started: ") + m_server.errorString());
    return true;
}

bool PrivateCups::waitUntilServerAnswers()
{
    const QDeadlineTimer deadline(serverStartTime);
    for (;;) {
        if (m_server.state() == QProcess::NotRunning)
            return fail(QStringLiteral("cupsd ended at once with code %1.").arg(m_server.exitCode()) + serverLogEnd());
        const ToolRun asked = runTool(QStringLiteral("lpstat"), {QStringLiteral("-r")});
        if (asked.succeeded() && asked.output.trimmed() == QLatin1String("scheduler is running"))
            return true;
        if (deadline.hasExpired())
            return fail(QStringLiteral("cupsd did not answer on %1 within %2 s; lpstat -r said: %3.")
                            .arg(m_socket, inSeconds(serverStartTime), asked.output.trimmed())
                        + serverLogEnd());
        m_server.waitForFinished(25);
    }
}

QString PrivateCups::serverLogEnd() const
{
    return QStringLiteral("\ncupsd's output:\n") + lastLines(readText(path(QStringLiteral("cupsd.out"))), 10)
        + QStringLiteral("\nThe end of its error log:\n")
        + lastLines(readText(path(QStringLiteral("log/error_log"))), 15);
}

void PrivateCups::nameServer()
{
    if (qEnvironmentVariableIsSet("CUPS_SERVER"))
        m_previousServer = qgetenv("CUPS_SERVER");
    qputenv("CUPS_SERVER", QFile::encodeName(m_socket));
    cupsSetServer(QFile::encodeName(m_socket).constData());
    m_serverNamed = true;
}

void PrivateCups::forgetServer()
{
    if (!m_serverNamed)
        return;
    if (m_previousServer)
        qputenv("CUPS_SERVER", *m_previousServer);
    else
        qunsetenv("CUPS_SERVER");
    // libcups reads the restored variable at its next call.
    cupsSetServer(nullptr);
    m_serverNamed = false;
}

PrivateCups::ToolRun PrivateCups::runTool(const QString &tool, const QStringList &arguments) const
{
    ToolRun run;
    const QString program = findProgram(tool);
    if (program.isEmpty()) {
        run.output = notInstalled(tool);
        return run;
    }
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    process.setProcessEnvironment(environment);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setProcessChannelMode(QProcess::MergedChannels);
    endWithThisProcess(process);
    process.start(program, QStringList{QStringLiteral("-h"), m_socket} + arguments);
    if (!process.waitForFinished(int(toolTime.count()))) {
        run.output = process.error() == QProcess::FailedToStart
            ? tool + QStringLiteral(" cannot be started: ") + process.errorString()
            : tool + QStringLiteral(" did not end within %1 s").arg(inSeconds(toolTime));
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.output = QString::fromLocal8Bit(process.readAll());
    if (process.exitStatus() != QProcess::NormalExit) {
        run.output = tool + QStringLiteral(" crashed: ") + run.output;
        return run;
    }
    run.started = true;
    run.exitCode = process.exitCode();
    return run;
}

bool PrivateCups::rejectJobs()
{
    const ToolRun run = runTool(QStringLiteral("cupsreject"), {m_queue});
    return run.succeeded() || fail(QStringLiteral("cupsreject %1 failed: %2").arg(m_queue, run.output.trimmed()));
}

bool PrivateCups::acceptJobs()
{
    const ToolRun run = runTool(QStringLiteral("cupsaccept"), {m_queue});
    return run.succeeded() || fail(QStringLiteral("cupsaccept %1 failed: %2").arg(m_queue, run.output.trimmed()));
}

bool PrivateCups::stop()
{
    if (m_server.state() == QProcess::NotRunning)
        return true;
    // cupsd can miss a signal that comes just before it waits for its
    // clients, and then sleeps a second more; each signal after it wakes it.
    const QDeadlineTimer deadline(serverStopTime);
    do {
        m_server.terminate();
        if (m_server.waitForFinished(50))
            return true;
    } while (!deadline.hasExpired());
    m_server.kill();
    m_server.waitForFinished();
    return fail(
        QStringLiteral("cupsd did not stop within %1 s of SIGTERM and was killed").arg(inSeconds(serverStopTime)));
}

std::vector<PrivateCups::Job> PrivateCups::receivedJobs() const
{
    std::vector<Job> jobs;
    if (!m_folder)
        return jobs;
    const QDir received(path(QStringLiteral("received")));
    // A job still being received has a dot name, which this list leaves out.
    for (const QString &name : received.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool numbered = false;
        const int id = name.toInt(&numbered);
        if (!numbered)
            continue;
        const QDir job(received.filePath(name));
        jobs.push_back({id, readText(job.filePath(QStringLiteral("queue"))),
                        readText(job.filePath(QStringLiteral("user"))), readText(job.filePath(QStringLiteral("title"))),
                        readText(job.filePath(QStringLiteral("copies"))).toInt(),
                        readText(job.filePath(QStringLiteral("options"))), job.filePath(QStringLiteral("document"))});
    }
    std::sort(jobs.begin(), jobs.end(), [](const Job &a, const Job &b) { return a.id < b.id; });
    return jobs;
}

std::optional<PrivateCups::Job> PrivateCups::waitForNextJob(std::chrono::milliseconds timeout)
{
    const QDeadlineTimer deadline(timeout);
    for (;;) {
        for (const Job &job : receivedJobs()) {
            if (job.id > m_lastJobGiven) {
                m_lastJobGiven = job.id;
                return job;
            }
        }
        if (deadline.hasExpired())
            break;
        QTest::qWait(20);
    }
    const ToolRun jobs =
        runTool(QStringLiteral("lpstat"), {QStringLiteral("-W"), QStringLiteral("all"), QStringLiteral("-o"), m_queue});
    fail(QStringLiteral("no new job reached %1 within %2 ms; the jobs the server knows: %3.")
             .arg(m_queue, QString::number(timeout.count()),
                  jobs.output.trimmed().isEmpty() ? QStringLiteral("none") : jobs.output.trimmed())
         + (m_folder ? serverLogEnd() : QString()));
    return std::nullopt;
}
