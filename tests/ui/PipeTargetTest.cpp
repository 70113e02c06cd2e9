#include "sheet/SheetWriter.h"
#include "ui/startup/Program.h"

#include "support/FileContents.h"
#include "support/PipeReader.h"
#include "support/ProgramSuite.h"
#include "support/WindowTestSupport.h"

#include <QPrinter>
#include <QProcess>
#include <QtTest>
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

using namespace wyrmholt;
using namespace wyrmholt::ui;
using namespace windowtest;

Q_DECLARE_METATYPE(PipeReader::Manner)

namespace {

// One page, the least a pipe holds, so that the sheet and its PDF both fill it.
constexpr int pipeCapacity = 4096;

} // namespace

// Saving and printing to a PDF onto a named pipe through the real main
// window, with the program's own start-up settings: without them a reader
// that leaves would end the whole suite with SIGPIPE, as it would end the
// program. A reader that holds the pipe and never reads costs the stall
// limit, 5 seconds, each time.
class PipeTargetTest : public ProgramSuite {
    Q_OBJECT
public:
    PipeTargetTest() : ProgramSuite(shortCatalogues()) {}

private Q_SLOTS:
    void initTestCase()
    {
        // Once Qt Test has put in its handlers of fatal signals, SIGPIPE among them.
        prepareProcess();
        // No printer, whatever the machine has: the print dialog offers a PDF file.
        qputenv("CUPS_SERVER", QFile::encodeName(QDir::temp().filePath(QStringLiteral("no-print-server"))));
    }

    void sheetOntoAPipe_data()
    {
        QTest::addColumn<bool>("print");
        QTest::addColumn<PipeReader::Manner>("manner");
        QTest::addColumn<QString>("text");
        for (const bool print : {false, true}) {
            const char *action = print ? "print" : "save";
            QTest::addRow("%s, reader that reads slowly", action) << print << PipeReader::Manner::Slowly << "";
            QTest::addRow("%s, reader that never reads", action)
                << print << PipeReader::Manner::Never << "I/O error 11.";
            QTest::addRow("%s, reader that leaves early", action)
                << print << PipeReader::Manner::LeavesEarly << "I/O error 32.";
        }
    }
    void sheetOntoAPipe()
    {
        QFETCH(bool, print);
        QFETCH(PipeReader::Manner, manner);
        QFETCH(QString, text);
        TForm1 &main = program->Form1;
        main.nameedit->setText(QStringLiteral("Ysolde of the Long Name ").repeated(400));
        const QString pipe = folder->filePath(QStringLiteral("sheet.pipe"));
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        PipeReader reader(pipe, manner, pipeCapacity);
        QVERIFY(reader.isOpen());

        if (print) {
            fake->printAnswers = {[pipe](QPrinter &printer) {
                printer.setOutputFileName(pipe);
                return true;
            }};
            QTest::keyClick(main.nameedit, Qt::Key_P, Qt::ControlModifier);
        } else {
            fake->saveAnswers = {pipe};
            QTest::keyClick(main.nameedit, Qt::Key_S, Qt::ControlModifier);
        }

        const QByteArray received = reader.received();
        QCOMPARE(fake->stopTexts(), text.isEmpty() ? QStringList() : QStringList{text});
        const QByteArray sheet = SheetWriter::sheetBytes(program->character);
        if (manner == PipeReader::Manner::Slowly && print) {
            QVERIFY(received.startsWith("%PDF-"));
            QVERIFY(received.trimmed().endsWith("%%EOF"));
            QVERIFY(received.size() > 2 * pipeCapacity);
        } else if (manner == PipeReader::Manner::Slowly) {
            QCOMPARE(received, sheet);
        } else if (manner == PipeReader::Manner::LeavesEarly && !print) {
            QCOMPARE(received, sheet.left(PipeReader::takenBeforeLeaving));
        }
        QVERIFY(main.isVisible());
        QCOMPARE(folderEntries(folder->path()),
                 (QStringList{QStringLiteral("equip.txt"), QStringLiteral("prof.txt"), QStringLiteral("sheet.pipe"),
                              QStringLiteral("weapon.txt")}));
    }

    // The built program itself, whose first output is its version: written
    // to a pipe that nobody reads any more, it fails instead of killing the
    // program.
    void realProgramOutlivesAClosedPipe()
    {
        int ends[2];
        QCOMPARE(::pipe2(ends, O_CLOEXEC), 0);
        ::close(ends[0]);
        const int writeEnd = ends[1];
        QProcess program;
        // An ignored signal stays ignored across exec: the program starts
        // with the default, as from a desktop, and must ignore it itself.
        program.setChildProcessModifier([writeEnd] {
            std::signal(SIGPIPE, SIG_DFL);
            ::dup2(writeEnd, STDOUT_FILENO);
        });
        program.start(QStringLiteral(WYRMHOLT_PROGRAM), {QStringLiteral("--version")});
        const bool ended = program.waitForFinished();
        ::close(writeEnd);
        QVERIFY(ended);
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    }
};

QTEST_MAIN(PipeTargetTest)
#include "PipeTargetTest.moc"
