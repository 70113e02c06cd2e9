#include "ui/startup/Program.h"

#include "support/FakeDialogs.h"
#include "support/FileContents.h"
#include "support/Offscreen.h"

#include <QtTest>
#include <csignal>
#include <sys/resource.h>

using namespace wyrmholt::ui;

// Its own program: without the start-up settings the first write past the
// limit kills the whole test, as it would kill the program. The last case runs
// the built program, which makes the same settings at its own start.
class FileSizeLimitTest : public OffscreenSuite {
    Q_OBJECT
public:
    static void initMain()
    {
        OffscreenSuite::initMain();
        prepareProcess();
    }

private Q_SLOTS:
    void saveOverTheLimitIsReported_data()
    {
        QTest::addColumn<QByteArray>("earlier");
        QTest::newRow("new sheet") << QByteArray();
        QTest::newRow("over an earlier sheet") << QByteArrayLiteral("<html>the earlier sheet</html>\r\n");
    }
    void saveOverTheLimitIsReported()
    {
        QFETCH(QByteArray, earlier);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("character.htm"));
        if (!earlier.isEmpty())
            QVERIFY(writeBytes(path, earlier));
        FakeDialogs fake;
        Program program;
        program.Form1.show();
        fake.saveAnswers = {path};

        rlimit saved{};
        QCOMPARE(::getrlimit(RLIMIT_FSIZE, &saved), 0);
        rlimit small = saved;
        small.rlim_cur = 64;
        QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
        QTest::mouseClick(program.Form1.btnSave, Qt::LeftButton);
        QCOMPARE(::setrlimit(RLIMIT_FSIZE, &saved), 0);

        QCOMPARE(fake.stopTexts(), QStringList{"I/O error 27."});
        const QStringList expected = earlier.isEmpty() ? QStringList{} : QStringList{QStringLiteral("character.htm")};
        QCOMPARE(folderEntries(folder.path()), expected);
        if (!earlier.isEmpty())
            QCOMPARE(fileBytes(path), earlier);
    }

    // The built program itself, whose first output is its version: written to
    // a file under a 4-byte limit, the rest of the line fails instead of
    // killing the program.
    void realProgramOutlivesTheLimit()
    {
        QTemporaryDir folder;
        const QString output = folder.filePath(QStringLiteral("version.txt"));
        QProcess program;
        program.setStandardOutputFile(output);
        // An ignored signal stays ignored across exec: the program starts
        // with the default, as from a desktop, and must ignore it itself.
        program.setChildProcessModifier([] {
            std::signal(SIGXFSZ, SIG_DFL);
            const rlimit small{4, RLIM_INFINITY};
            ::setrlimit(RLIMIT_FSIZE, &small);
        });
        program.start(QStringLiteral(WYRMHOLT_PROGRAM), {QStringLiteral("--version")});
        QVERIFY(program.waitForFinished());
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(fileBytes(output), QByteArrayLiteral("wyrm"));
    }
};

QTEST_MAIN(FileSizeLimitTest)
#include "FileSizeLimitTest.moc"
