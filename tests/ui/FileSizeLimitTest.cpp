#include "ui/Program.h"

#include "support/FakeDialogs.h"
#include "support/Offscreen.h"

#include <QtTest>
#include <sys/resource.h>

using namespace wyrmholt::ui;

// Its own program: without the start-up settings the first write past the
// limit kills the whole test, as it would kill the program.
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
        if (!earlier.isEmpty()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(earlier), earlier.size());
        }
        FakeDialogs fake;
        Program program;
        program.Form1.show();
        fake.saveAnswers = {path};

        rlimit saved {};
        QCOMPARE(::getrlimit(RLIMIT_FSIZE, &saved), 0);
        rlimit small = saved;
        small.rlim_cur = 64;
        QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
        QTest::mouseClick(program.Form1.btnSave, Qt::LeftButton);
        QCOMPARE(::setrlimit(RLIMIT_FSIZE, &saved), 0);

        QCOMPARE(fake.stopTexts(), QStringList{"I/O error 27."});
        const QStringList expected = earlier.isEmpty() ? QStringList{} : QStringList{QStringLiteral("character.htm")};
        QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                 expected);
        if (!earlier.isEmpty()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), earlier);
        }
    }
};

QTEST_MAIN(FileSizeLimitTest)
#include "FileSizeLimitTest.moc"
