#include "sheet/SheetWriter.h"

#include "support/Poppler.h"
#include "support/PrivateCups.h"
#include "support/ProgramSuite.h"
#include "support/WindowTestSupport.h"

#include <QComboBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using namespace wyrmholt;
using namespace wyrmholt::ui;
using namespace windowtest;

namespace {

// What the user chooses in the print dialog, row by row.
enum class Choice {
    A4Paper,
    LetterPaper,
    TwoCopies,
    OddPages,
    Landscape,
    AnInstance,
};

const QString letter = QStringLiteral("612 x 792 pts (letter)");
const QString a4 = QStringLiteral("595 x 842 pts (A4)");

} // namespace

Q_DECLARE_METATYPE(Choice)

// A print from the main window's Ctrl+P as it reaches a real print server:
// the job's options and copies as the queue's device is given them, and the
// document it prints. The choices are made in the print dialog, answered by
// the fake through QPrinter's own settings, or in Qt's real dialog where
// only that offers the choice. The instance of a queue that a user keeps
// (lpoptions) lies in this test's own folder.
class JobOptionsTest : public ProgramSuite {
    Q_OBJECT
public:
    JobOptionsTest() : ProgramSuite(shortCatalogues()) {}

private:
    TForm1 &main() { return program->Form1; }

    // Runs `choose` on Qt's print dialog once the next Ctrl+P opens it, then prints.
    static void inTheRealDialog(const std::function<void(QPrintDialog &)> &choose)
    {
        QTimer::singleShot(0, [choose] {
            auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
            QVERIFY2(dialog, "no print dialog");
            choose(*dialog);
            QTest::keyClick(dialog, Qt::Key_Return);
        });
    }

    // The user's and the system's lpoptions: this test's own, empty at each start.
    QTemporaryDir m_options;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_options.isValid());
        // libcups reads both on a thread's first call into it, so before any
        // server is made: lpoptions keeps the defaults in $HOME/.cups, or
        // in the server root's folder (where root's went in older CUPS).
        qputenv("HOME", QFile::encodeName(m_options.filePath(QStringLiteral("home"))));
        qputenv("CUPS_SERVERROOT", QFile::encodeName(m_options.filePath(QStringLiteral("root"))));
        QVERIFY(QDir().mkpath(m_options.filePath(QStringLiteral("home/.cups"))));
        QVERIFY(QDir().mkpath(m_options.filePath(QStringLiteral("root"))));
    }

    void theJobArrivesWithTheDialogsChoices_data()
    {
        QTest::addColumn<Choice>("choice");
        QTest::addColumn<QString>("queue");
        QTest::addColumn<int>("copies");
        QTest::addColumn<QStringList>("given");
        QTest::addColumn<QStringList>("notGiven");
        QTest::addColumn<QString>("pageSize");
        QTest::newRow("A4 on a printer of Letter")
            << Choice::A4Paper << "deskprinter" << 1 << QStringList{"media=A4"} << QStringList{"landscape"} << a4;
        QTest::newRow("Letter on a printer of A4") << Choice::LetterPaper << "deskprinter" << 1
                                                   << QStringList{"media=Letter"} << QStringList{"media=A4"} << letter;
        QTest::newRow("two copies") << Choice::TwoCopies << "tableprinter" << 2 << QStringList{"Collate"}
                                    << QStringList() << a4;
        QTest::newRow("odd pages only") << Choice::OddPages << "tableprinter" << 1 << QStringList{"page-set=odd"}
                                        << QStringList() << a4;
        // The pages themselves lie across, and the server is not asked to
        // turn them once more (Qt's "landscape" with no value reaches the
        // device as "nolandscape").
        QTest::newRow("landscape") << Choice::Landscape << "tableprinter" << 1 << QStringList()
                                   << QStringList{"landscape", "orientation-requested=4"}
                                   << QStringLiteral("842 x 595 pts (A4)");
        // Qt's engine sends the job to the instance's queue. (Qt 6.4 carries
        // none of the options lpoptions keeps for a queue without a PPD, as
        // the test queues are.)
        QTest::newRow("an instance of the queue")
            << Choice::AnInstance << "tableprinter" << 1 << QStringList{"media=A4"} << QStringList() << a4;
    }
    void theJobArrivesWithTheDialogsChoices()
    {
        QFETCH(Choice, choice);
        QFETCH(QString, queue);
        QFETCH(int, copies);
        QFETCH(QStringList, given);
        QFETCH(QStringList, notGiven);
        QFETCH(QString, pageSize);
        for (const QString &kept : {QStringLiteral("home/.cups/lpoptions"), QStringLiteral("root/lpoptions")}) {
            QFile::remove(m_options.filePath(kept));
            QVERIFY(!QFile::exists(m_options.filePath(kept)));
        }
        PrivateCups cups;
        QVERIFY2(cups.isReady(), qPrintable(cups.failure()));
        if (queue != cups.queue()) {
            // A printer whose own paper is not the one chosen.
            const QByteArray ownPaper = choice == Choice::A4Paper ? "Letter" : "A4";
            QVERIFY2(cups.addQueue(queue, sinkPpd(ownPaper)), qPrintable(cups.failure()));
            QVERIFY(cups.runTool(QStringLiteral("lpadmin"), {QStringLiteral("-d"), queue}).succeeded());
        }
        const auto keep = [this, &cups](const QString &destination, const QStringList &options) {
            QStringList arguments{QStringLiteral("-p"), destination};
            for (const QString &option : options)
                arguments << QStringLiteral("-o") << option;
            const PrivateCups::ToolRun kept = cups.runTool(QStringLiteral("lpoptions"), arguments);
            QVERIFY2(kept.succeeded(), qPrintable(kept.output));
            // In this test's folder, never the user's or the system's own.
            QVERIFY(QFile::exists(m_options.filePath(QStringLiteral("home/.cups/lpoptions")))
                    || QFile::exists(m_options.filePath(QStringLiteral("root/lpoptions"))));
        };
        if (choice == Choice::AnInstance)
            keep(QStringLiteral("tableprinter/draft"), {QStringLiteral("print-quality=3"), QStringLiteral("mirror")});

        // A sheet of several pages, so that odd pages are not all of them.
        main().nameedit->setText(QStringList(1500, QStringLiteral("Ysolde")).join(u' '));
        if (choice == Choice::OddPages) {
            fake->realPrintDialogs = true;
            inTheRealDialog([](QPrintDialog &dialog) {
                auto *pageSet = dialog.findChild<QComboBox *>(QStringLiteral("pageSetCombo"));
                QVERIFY(pageSet);
                pageSet->setCurrentIndex(pageSet->findText(QStringLiteral("Odd Pages")));
                QVERIFY(pageSet->currentIndex() >= 0);
            });
        } else if (choice == Choice::AnInstance) {
            // The instance as the user picks it in Qt's dialog.
            fake->realPrintDialogs = true;
            inTheRealDialog([](QPrintDialog &dialog) {
                auto *printers = dialog.findChild<QComboBox *>(QStringLiteral("printers"));
                QVERIFY(printers);
                const QString printer = QStringLiteral("tableprinter/draft");
                printers->setCurrentIndex(printers->findText(printer));
                QCOMPARE(printers->currentText(), printer);
            });
        } else {
            fake->printAnswers = {[choice](QPrinter &printer) {
                switch (choice) {
                case Choice::A4Paper: printer.setPageSize(QPageSize(QPageSize::A4)); break;
                case Choice::LetterPaper: printer.setPageSize(QPageSize(QPageSize::Letter)); break;
                case Choice::TwoCopies: printer.setCopyCount(2); break;
                case Choice::Landscape: printer.setPageOrientation(QPageLayout::Landscape); break;
                default: break;
                }
                return true;
            }};
        }
        QTest::keyClick(main().nameedit, Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(fake->printRequests.size(), std::size_t{1});
        QCOMPARE(fake->stopTexts(), QStringList());

        const std::optional<PrivateCups::Job> job = cups.waitForNextJob();
        QVERIFY2(job, qPrintable(cups.failure()));
        QCOMPARE(job->queue, queue);
        QCOMPARE(job->copies, copies);
        const QStringList options = job->options.split(u' ');
        for (const QString &option : given)
            QVERIFY2(options.contains(option), qPrintable(option + QStringLiteral(" is not in ") + job->options));
        for (const QString &option : notGiven)
            QVERIFY2(!options.contains(option), qPrintable(option + QStringLiteral(" is in ") + job->options));
        // The sheet once, every page of it: the server makes the copies and
        // picks the pages.
        QCOMPARE(poppler::printedWords(job->documentPath),
                 poppler::sheetWords(SheetWriter::sheetBytes(program->character)));
        QCOMPARE(poppler::info(job->documentPath).value(QStringLiteral("Page size")), pageSize);
        QVERIFY(!cups.waitForNextJob(std::chrono::milliseconds(200)));
    }
};

QTEST_MAIN(JobOptionsTest)
#include "JobOptionsTest.moc"
