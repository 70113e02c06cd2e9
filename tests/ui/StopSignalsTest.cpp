#include "sheet/StopSignals.h"
#include "ui/startup/Program.h"

#include "support/FileContents.h"
#include "support/PipeReader.h"
#include "support/ProgramSuite.h"
#include "support/WindowTestSupport.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <chrono>
#include <csignal>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace wyrmholt;
using namespace wyrmholt::ui;
using namespace windowtest;

namespace {

// One page, the least a pipe holds, which a sheet with a long line overfills.
constexpr int pipeCapacity = 4096;

// A fresh folder with catalogues, for the built program to run in; when
// asked, the weapon catalogue holds one weapon with a name long enough that
// each sheet overfills a pipe of one page. Every class has a weapon slot at
// level 1, so every sheet lists it (a free item would not be bought from a
// purse rolled as 0).
class RunFolder {
public:
    explicit RunFolder(bool longSheets = false)
    {
        m_ready = m_folder.isValid();
        for (const CurrentTemporaryFolder::File &file : shortCatalogues())
            m_ready = m_ready && writeBytes(m_folder.filePath(file.name), file.bytes);
        if (longSheets)
            m_ready = m_ready && writeBytes(filePath(QStringLiteral("weapon.txt")), QByteArray(6000, 'x') + '\n');
    }

    bool isReady() const { return m_ready; }
    QString path() const { return m_folder.path(); }
    QString filePath(const QString &name) const { return m_folder.filePath(name); }

private:
    QTemporaryDir m_folder;
    bool m_ready = false;
};

// Whether the process has its handler of the signal in place, as the system
// tells it (SigCgt, a mask of the caught signals in hexadecimal).
bool catches(qint64 process, int signal)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(process));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("SigCgt:"))
            return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (signal - 1) & 1) != 0;
    return false;
}

bool isWholeSheet(const QByteArray &bytes)
{
    return bytes.startsWith("<html><head>\r\n") && bytes.endsWith("</body></html>\r\n");
}

} // namespace

// SIGTERM, SIGINT and SIGHUP sent to the built program, running a batch or
// showing its window, and to the window suite's own program while it saves.
class StopSignalsTest : public ProgramSuite {
    Q_OBJECT
public:
    StopSignalsTest() : ProgramSuite(shortCatalogues()) {}

private Q_SLOTS:
    void initTestCase() { prepareProcess(); }

    // The batch ends with 128 plus the signal's number once the sheet being
    // written is whole, or given up where it waits for a pipe that is not
    // read (the third sheet's): no temporary file is left, no sheet is torn,
    // and the path of every sheet written is printed.
    void batchStopped_data()
    {
        QTest::addColumn<int>("signal");
        QTest::addColumn<bool>("stalled");
        QTest::addColumn<bool>("ignored");
        for (const auto &[signal, name] : {std::pair{SIGTERM, "SIGTERM"}, {SIGINT, "SIGINT"}, {SIGHUP, "SIGHUP"}}) {
            QTest::addRow("%s between sheets", name) << signal << false << false;
            QTest::addRow("%s in a save that waits for a pipe", name) << signal << true << false;
        }
        // As under nohup: the run goes on to its end.
        QTest::newRow("SIGHUP ignored from the start") << SIGHUP << false << true;
    }
    void batchStopped()
    {
        QFETCH(int, signal);
        QFETCH(bool, stalled);
        QFETCH(bool, ignored);
        const RunFolder folder(stalled);
        QVERIFY(folder.isReady());
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("party")));
        const QString pipe = folder.filePath(QStringLiteral("party/character-3.htm"));
        std::unique_ptr<PipeReader> reader;
        if (stalled) {
            QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
            reader = std::make_unique<PipeReader>(pipe, PipeReader::Manner::Never, pipeCapacity);
            QVERIFY(reader->isOpen());
        }
        QProcess program;
        program.setWorkingDirectory(folder.path());
        if (ignored)
            program.setChildProcessModifier([signal] { std::signal(signal, SIG_IGN); });
        program.start(QStringLiteral(WYRMHOLT_PROGRAM), {"--random", "1000", "--output", "party"});
        QVERIFY(program.waitForStarted());

        // The signal comes once the paths before the stalled sheet, or the first path, are out.
        const int before = stalled ? 2 : 1;
        QByteArray out;
        while (out.count('\n') < before && program.waitForReadyRead(10000))
            out += program.readAllStandardOutput();
        QVERIFY2(out.count('\n') >= before, out.constData());
        QCOMPARE(::kill(pid_t(program.processId()), signal), 0);
        QElapsedTimer timer;
        timer.start();
        QVERIFY(program.waitForFinished(10000));
        // Given up at once, well before the stall limit of 5 seconds.
        if (stalled)
            QVERIFY2(timer.elapsed() < 3000, qPrintable(QStringLiteral("%1 ms").arg(timer.elapsed())));
        out += program.readAllStandardOutput();
        if (reader)
            reader->received();

        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), ignored ? 0 : 128 + signal);
        QCOMPARE(program.readAllStandardError(), QByteArray());
        const QStringList printed = QString::fromUtf8(out).split(u'\n', Qt::SkipEmptyParts);
        if (ignored)
            QCOMPARE(printed.size(), 1000);
        else
            QVERIFY2(printed.size() < 1000, "the batch ended before the signal came");
        if (stalled)
            QCOMPARE(printed, (QStringList{"party/character-1.htm", "party/character-2.htm"}));
        for (const QString &path : printed)
            QVERIFY2(isWholeSheet(fileBytes(folder.filePath(path))), qPrintable(path));
        QStringList written = folderEntries(folder.filePath(QStringLiteral("party")));
        if (stalled) {
            QVERIFY(written.removeOne(QStringLiteral("character-3.htm")));
            struct stat status {};
            QVERIFY(::stat(QFile::encodeName(pipe).constData(), &status) == 0 && S_ISFIFO(status.st_mode));
        }
        for (const QString &entry : written)
            QVERIFY2(printed.contains(QStringLiteral("party/") + entry), qPrintable(entry));
    }

    // A party's PDF is painted once every sheet is written, which takes a
    // while for a large party: a stop signal then gives it up, writing no
    // file, and the paths printed are those of the sheets.
    void partyPdfStopped()
    {
        constexpr int count = 300;
        const RunFolder folder;
        QVERIFY(folder.isReady());
        QVERIFY(writeBytes(folder.filePath(QStringLiteral("party.pdf")), "an earlier file\n"));
        QProcess program;
        program.setWorkingDirectory(folder.path());
        program.start(QStringLiteral(WYRMHOLT_PROGRAM),
                      {"--random", QString::number(count), "--output", "party", "--pdf", "party.pdf"});
        QVERIFY(program.waitForStarted());
        QByteArray out;
        while (out.count('\n') < count && program.waitForReadyRead(10000))
            out += program.readAllStandardOutput();
        QCOMPARE(out.count('\n'), count);
        QCOMPARE(::kill(pid_t(program.processId()), SIGTERM), 0);
        QVERIFY(program.waitForFinished(10000));
        out += program.readAllStandardOutput();

        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 128 + SIGTERM);
        QCOMPARE(program.readAllStandardError(), QByteArray());
        QCOMPARE(out.count('\n'), count);
        QVERIFY(!out.contains("party.pdf"));
        QCOMPARE(fileBytes(folder.filePath(QStringLiteral("party.pdf"))), QByteArray("an earlier file\n"));
        const QStringList left = folderEntries(folder.path());
        for (const QString &entry : left)
            QVERIFY2(!entry.startsWith(u".wyrmholt-"), qPrintable(entry));
    }

    // The window ends as Exit ends it, with status 0, whenever the signal
    // comes once the handler is in place; nothing is left behind.
    void windowStopped_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGINT") << SIGINT;
        QTest::newRow("SIGHUP") << SIGHUP;
    }
    void windowStopped()
    {
        QFETCH(int, signal);
        const RunFolder folder;
        QVERIFY(folder.isReady());
        const QStringList before = folderEntries(folder.path());
        QProcess program;
        program.setWorkingDirectory(folder.path());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(WYRMHOLT_PROGRAM), QStringList{});
        QVERIFY(program.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(catches(program.processId(), signal), 10000);
        QCOMPARE(::kill(pid_t(program.processId()), signal), 0);

        QVERIFY(program.waitForFinished(10000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        QCOMPARE(folderEntries(folder.path()), before);
    }

    // A signal while Save waits for a pipe that is not read: the save is
    // given up at once, without a box, and the program then ends as Exit
    // does. Last, since the note of a caught signal stays for the process.
    void windowEndsAfterTheSaveInProgress()
    {
        catchStopSignals();
        restartProgram();
        TForm1 &main = program->Form1;
        main.nameedit->setText(QStringLiteral("Ysolde of the Long Name ").repeated(400));
        const QString pipe = folder->filePath(QStringLiteral("sheet.pipe"));
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        PipeReader reader(pipe, PipeReader::Manner::Never, pipeCapacity);
        QVERIFY(reader.isOpen());
        fake->saveAnswers = {pipe};
        QSignalSpy closed(&main, &TForm1::closed);
        std::thread sender([] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            ::kill(::getpid(), SIGTERM);
        });

        QElapsedTimer timer;
        timer.start();
        QTest::keyClick(main.nameedit, Qt::Key_S, Qt::ControlModifier);
        const qint64 elapsed = timer.elapsed();
        sender.join();
        QVERIFY2(elapsed < 3000, qPrintable(QStringLiteral("%1 ms").arg(elapsed)));
        QCOMPARE(caughtStopSignal(), SIGTERM);
        QCOMPARE(fake->stopTexts(), QStringList());
        QTRY_COMPARE(closed.count(), 1);
        QVERIFY(!main.isVisible());
        reader.received();
        QCOMPARE(folderEntries(folder->path()),
                 (QStringList{QStringLiteral("equip.txt"), QStringLiteral("prof.txt"), QStringLiteral("sheet.pipe"),
                              QStringLiteral("weapon.txt")}));
    }
};

QTEST_MAIN(StopSignalsTest)
#include "StopSignalsTest.moc"
