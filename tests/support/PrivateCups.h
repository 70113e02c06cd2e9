#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <chrono>
#include <memory>
#include <optional>
#include <vector>

// A CUPS print server of the test's own, never the machine's: cupsd in the
// foreground with its configuration, spool, state, logs and socket in a fresh
// temporary folder, listening on that Unix socket only (no network port), and
// one raw queue whose device is a backend of the tests' own that keeps each
// job's document as a file, with its queue, title, copies and options. Made
// by the constructor, shut down and removed by the destructor, also when the
// test fails.
//
//     PrivateCups cups;
//     QVERIFY2(cups.isReady(), qPrintable(cups.failure()));
//     ... print to cups.queue() ...
//     const std::optional<PrivateCups::Job> job = cups.waitForNextJob();
//     QVERIFY2(job, qPrintable(cups.failure()));
//
// Every step that fails leaves a failure() that says exactly why (cupsd not
// installed, no usable folder, the server's own error log...), for the test to
// fail with; nothing is skipped.
//
// Naming the server. For as long as the fixture lives, CUPS_SERVER names its
// socket (the previous value comes back afterwards), for the CUPS tools and
// any program the test starts. Inside the test process, Qt's CUPS plugin asks
// libcups, which reads CUPS_SERVER once per thread, at that thread's first
// call, and keeps it; so the fixture also names its socket to libcups itself
// (cupsSetServer) on the thread that makes the fixture, and forgets it again
// at the end. Make the fixture on the thread that prints (the GUI thread); a
// fixture made after Qt has talked to another server on that thread still
// works, one after another in the same process too. A thread of the test's own
// that prints must make its first CUPS call after the fixture was made.
//
// The server's folder lies in $TMPDIR where cupsd can serve from there: a
// folder whose path holds only letters, digits and _ . / + - (as cupsd's
// configuration takes it), short enough for the socket's path, and, as root,
// one that lp can pass (below); else it lies in /tmp.
//
// As root, cupsd refuses to run jobs as root: it runs them as the user lp, so
// the fixture gives lp its folders and chooses a temporary folder ($TMPDIR,
// else /tmp) whose every parent lp can pass; as any other user everything
// runs as that user. cupsd dies with the test process, also a killed one; a
// killed test leaves only its folder (wyrmholt-cups-*) behind.
// A PPD for PrivateCups::addQueue: a printer that takes PDF as it comes, on
// Letter or A4, with this default paper ("Letter" or "A4"), on one or both sides.
QByteArray sinkPpd(const QByteArray &defaultPaper);

class PrivateCups {
public:
    // One job that reached the queue's device.
    struct Job {
        int id = 0;
        QString queue;
        QString user;
        QString title;
        int copies = 0;
        // The job's options as the device was given them, such as "sides=two-sided-long-edge".
        QString options;
        // The document as the device received it.
        QString documentPath;
        QByteArray document() const;
    };
    // What one of CUPS's tools did: started is false when it could not run
    // or did not end in time, and then output says why.
    struct ToolRun {
        bool started = false;
        int exitCode = -1;
        // Its standard output and error output together.
        QString output;
        bool succeeded() const { return started && exitCode == 0; }
    };

    explicit PrivateCups(const QString &queue = QStringLiteral("tableprinter"));
    ~PrivateCups();
    PrivateCups(const PrivateCups &) = delete;
    PrivateCups &operator=(const PrivateCups &) = delete;

    // Whether the server answers and its queue is made.
    bool isReady() const { return m_ready; }
    // Why the last step that failed did so.
    const QString &failure() const { return m_failure; }

    const QString &queue() const { return m_queue; }
    // The server's socket, as CUPS_SERVER names it.
    const QString &socketPath() const { return m_socket; }
    // The running cupsd, 0 once it has stopped.
    qint64 serverProcessId() const { return m_server.processId(); }

    // Runs a CUPS tool (lp, lpstat, lpadmin, cupsreject...) against this server
    // (-h and the socket come first), in the C locale, for at most 20 s.
    ToolRun runTool(const QString &tool, const QStringList &arguments) const;

    // Another queue of the same kind, raw, or with this PPD, whose device
    // keeps its jobs as the first queue's does.
    bool addQueue(const QString &name, const QByteArray &ppd = {});

    // The queue refuses new jobs (cupsreject), or takes them again (cupsaccept).
    bool rejectJobs();
    bool acceptJobs();
    // Stops the server, as one that has gone away; the received jobs stay.
    bool stop();

    // The jobs received so far, in the order the server numbered them.
    std::vector<Job> receivedJobs() const;
    // The first received job not given by an earlier call, waiting for it
    // while the event loop runs; none when no job arrives in time.
    std::optional<Job> waitForNextJob(std::chrono::milliseconds timeout = std::chrono::seconds(20));

private:
    bool fail(const QString &why);
    bool start();
    bool writeFolders();
    bool startServer();
    bool waitUntilServerAnswers();
    void nameServer();
    void forgetServer();
    QString path(const QString &name) const;
    QString serverLogEnd() const;

    QString m_queue;
    QString m_socket;
    QString m_failure;
    bool m_ready = false;
    bool m_serverNamed = false;
    std::optional<QByteArray> m_previousServer;
    int m_lastJobGiven = 0;
    std::unique_ptr<QTemporaryDir> m_folder;
    // Ends before the folder is removed.
    QProcess m_server;
};
