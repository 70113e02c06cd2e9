#include "sheet/SheetWriter.h"

#include "support/EnvironmentValue.h"
#include "support/FileContents.h"
#include "support/Poppler.h"
#include "support/PrivateCups.h"
#include "support/ProgramSuite.h"
#include "support/RuleTestSupport.h"
#include "support/WindowTestSupport.h"

#include <QPrinter>
#include <QtTest>
#include <locale.h>
#include <memory>
#include <numeric>

using namespace wyrmholt;
using namespace wyrmholt::ui;
using namespace windowtest;

namespace {

// The print dialog answered with Print, the printer left as it was offered.
FakeDialogs::PrintAnswer printAsOffered()
{
    return [](QPrinter &) { return true; };
}

const QString letter = QStringLiteral("612 x 792 pts (letter)");
const QString a4 = QStringLiteral("595 x 842 pts (A4)");

// A test that needs a locale fails, saying why, where it is not installed.
bool localeInstalled(const QByteArray &name)
{
    const locale_t locale = newlocale(LC_ALL_MASK, name.constData(), locale_t(nullptr));
    if (locale)
        freelocale(locale);
    return locale;
}

#define REQUIRE_LOCALE(name) \
    QVERIFY2(localeInstalled(name), \
             qPrintable(QStringLiteral("the locale %1 is not installed; scripts/install-dependencies generates it") \
                            .arg(QLatin1String(name))))

// The user's locale as the environment names it, LC_ALL left out.
class UserLocale {
public:
    UserLocale(const QByteArray &lang, const std::optional<QByteArray> &paper)
        : m_all("LC_ALL", std::nullopt), m_lang("LANG", lang), m_paper("LC_PAPER", paper)
    {}

private:
    EnvironmentValue m_all;
    EnvironmentValue m_lang;
    EnvironmentValue m_paper;
};

// The texts of a PDF's pages above their foot lines.
QStringList pageBodies(const QString &path)
{
    QStringList bodies;
    for (const QString &page : poppler::pageTexts(path))
        bodies << poppler::bodyLines(page).join(u'\n');
    return bodies;
}

} // namespace

// Ctrl+P and Ctrl+Shift+P through the real main window, the print dialog and
// the preview answered by the fake; to a PDF file without a printer, and to
// a private CUPS server's queues.
class PrintTest : public ProgramSuite {
    Q_OBJECT
public:
    PrintTest() : ProgramSuite(shortCatalogues()) {}

private:
    TForm1 &main() { return program->Form1; }

    void print() { QTest::keyClick(main().nameedit, Qt::Key_P, Qt::ControlModifier); }
    void preview() { QTest::keyClick(main().nameedit, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier); }

    // A sheet of several pages.
    void nameThatFillsPages() { main().nameedit->setText(QStringList(1500, QStringLiteral("Ysolde")).join(u' ')); }

    QString startPdf() const { return QDir(startFolder).filePath(QStringLiteral("character.pdf")); }

    // A print server of the test's own, with its queue tableprinter; the
    // program finds it at its first print. The test checks it is ready
    // before using it (QVERIFY2 with its failure), so that a server that
    // cannot start ends the test at once, saying why.
    static std::unique_ptr<PrivateCups> startCups() { return std::make_unique<PrivateCups>(); }

    static QString jobsOnTheServer(const PrivateCups &cups)
    {
        return cups.runTool(QStringLiteral("lpstat"), {"-W", "all", "-o"}).output;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // No printer, whatever the machine has: the print system is out of reach.
        qputenv("CUPS_SERVER", QFile::encodeName(QDir::temp().filePath(QStringLiteral("no-print-server"))));
    }

    void withoutAPrinterReturnWritesCharacterPdfInTheSaveFolder()
    {
        QTest::keyClicks(main().nameedit, QStringLiteral("Ysolde"));
        QTest::mouseClick(main().rollbtn, Qt::LeftButton);
        fake->printAnswers = {printAsOffered()};
        print();

        QCOMPARE(fake->printRequests.size(), std::size_t{1});
        const FakeDialogs::PrintRequest &offered = fake->printRequests[0];
        QCOMPARE(offered.outputFormat, QPrinter::PdfFormat);
        const QString pdf = startPdf();
        QCOMPARE(offered.outputFileName, pdf);
        QCOMPARE(offered.pageLayout.margins(QPageLayout::Millimeter), QMarginsF(15, 15, 15, 15));
        QVERIFY(fake->stopMessages.empty());

        QCOMPARE(poppler::printedWords(pdf), poppler::sheetWords(SheetWriter::sheetBytes(program->character)));
        QCOMPARE(poppler::info(pdf).value(QStringLiteral("Title")), u"Ysolde");
        QCOMPARE(poppler::info(pdf).value(QStringLiteral("Creator")), u"Wyrmholt Character Generator 1.0.2.1");
        QCOMPARE(poppler::footLine(poppler::pageTexts(pdf).front()), u"Ysolde Page 1 of 1");
        // Printing, unlike saving, leaves the current folder alone.
        QCOMPARE(QDir::currentPath(), startFolder);
    }

    void thePdfFollowsTheSaveFolder()
    {
        QTemporaryDir elsewhere;
        fake->saveAnswers = {elsewhere.filePath(QStringLiteral("hero.htm"))};
        QTest::keyClick(main().nameedit, Qt::Key_S, Qt::ControlModifier);
        fake->printAnswers = {printAsOffered()};
        print();
        QCOMPARE(fake->printRequests.at(0).outputFileName, QDir(elsewhere.path()).filePath("character.pdf"));
        QVERIFY(QFile::exists(elsewhere.filePath(QStringLiteral("character.pdf"))));
    }

    // Without a printer the paper is the locale's, as the C library reads
    // the environment: LC_PAPER, else LANG.
    void withoutAPrinterThePaperIsTheLocales_data()
    {
        QTest::addColumn<QByteArray>("lang");
        QTest::addColumn<QByteArray>("paper");
        QTest::addColumn<QString>("pageSize");
        QTest::newRow("LC_PAPER en_US") << QByteArray("C.UTF-8") << QByteArray("en_US.UTF-8") << letter;
        QTest::newRow("LC_PAPER en_CA") << QByteArray("C.UTF-8") << QByteArray("en_CA.UTF-8") << letter;
        QTest::newRow("LC_PAPER de_DE") << QByteArray("C.UTF-8") << QByteArray("de_DE.UTF-8") << a4;
        QTest::newRow("LC_PAPER C") << QByteArray("en_US.UTF-8") << QByteArray("C.UTF-8") << a4;
        QTest::newRow("LANG en_US alone") << QByteArray("en_US.UTF-8") << QByteArray() << letter;
        QTest::newRow("LANG de_DE alone") << QByteArray("de_DE.UTF-8") << QByteArray() << a4;
    }
    void withoutAPrinterThePaperIsTheLocales()
    {
        QFETCH(QByteArray, lang);
        QFETCH(QByteArray, paper);
        QFETCH(QString, pageSize);
        REQUIRE_LOCALE(lang);
        if (!paper.isEmpty())
            REQUIRE_LOCALE(paper);
        const UserLocale locale(lang, paper.isEmpty() ? std::nullopt : std::optional(paper));
        fake->printAnswers = {printAsOffered()};
        print();
        QCOMPARE(fake->printRequests.at(0).outputFormat, QPrinter::PdfFormat);
        QCOMPARE(poppler::info(startPdf()).value(QStringLiteral("Page size")), pageSize);
        QCOMPARE(fake->printRequests.at(0).pageLayout.margins(QPageLayout::Millimeter), QMarginsF(15, 15, 15, 15));
    }

    // The dialog's properties choose paper, orientation and file, for this
    // print and the next ones of the run.
    void paperAndFileFromTheDialog()
    {
        REQUIRE_LOCALE("de_DE.UTF-8");
        const UserLocale locale("de_DE.UTF-8", std::nullopt);
        QTemporaryDir elsewhere;
        const QString chosen = elsewhere.filePath(QStringLiteral("ysolde.pdf"));
        fake->printAnswers = {[chosen](QPrinter &printer) {
                                  printer.setPageSize(QPageSize(QPageSize::Letter));
                                  printer.setPageOrientation(QPageLayout::Landscape);
                                  printer.setOutputFileName(chosen);
                                  return true;
                              },
                              printAsOffered()};
        print();
        QCOMPARE(poppler::info(chosen).value(QStringLiteral("Page size")), u"792 x 612 pts (letter)");
        QVERIFY(!QFile::exists(startPdf()));
        print();
        QCOMPARE(fake->printRequests.at(1).pageLayout.pageSize().id(), QPageSize::Letter);
        QCOMPARE(poppler::info(startPdf()).value(QStringLiteral("Page size")), u"792 x 612 pts (letter)");
        QVERIFY(fake->stopMessages.empty());
    }

    void pagesFromTheDialog()
    {
        nameThatFillsPages();
        const QString pdf = startPdf();
        fake->printAnswers = {printAsOffered(), [](QPrinter &printer) {
                                  printer.setPrintRange(QPrinter::PageRange);
                                  printer.setFromTo(2, 3);
                                  printer.setPageOrder(QPrinter::LastPageFirst);
                                  return true;
                              }};
        print();
        const QStringList whole = poppler::pageTexts(pdf);
        QVERIFY(whole.size() > 3);
        print();
        QCOMPARE(poppler::pageTexts(pdf), (QStringList{whole[2], whole[1]}));
        QVERIFY(fake->stopMessages.empty());
    }

    // Print and Print Preview make the sheet first, and stop on its failure.
    void aLevelThatCannotBeReadPrintsNothing_data()
    {
        QTest::addColumn<bool>("fromThePreview");
        QTest::newRow("Ctrl+P") << false;
        QTest::newRow("Ctrl+Shift+P") << true;
    }
    void aLevelThatCannotBeReadPrintsNothing()
    {
        QFETCH(bool, fromThePreview);
        main().lvledit->setText(QStringLiteral("x"));
        fromThePreview ? preview() : print();
        QCOMPARE(fake->stopTexts(), QStringList{integerFailure("x") + u'.'});
        QVERIFY(fake->printRequests.empty());
        QVERIFY(fake->previewRequests.empty());
        QVERIFY(!QFile::exists(startPdf()));
    }

    void cancelledPrintWritesNothing()
    {
        fake->printAnswers = {[](QPrinter &) { return false; }};
        print();
        QCOMPARE(fake->printRequests.size(), std::size_t{1});
        QCOMPARE(folderEntries(startFolder), (QStringList{"equip.txt", "prof.txt", "weapon.txt"}));
        QVERIFY(fake->stopMessages.empty());
    }

    // The PDF is written as a sheet is: a failure shows its text, and what
    // lay at the path stays as it was.
    void aPdfThatCannotBeWrittenIsReported_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("failure");
        QTest::newRow("missing folder") << "missing/character.pdf"
                                        << "Invalid filename.";
        QTest::newRow("a folder") << "folder.pdf"
                                  << "File access denied.";
        QTest::newRow("through a file") << "old.pdf/character.pdf"
                                        << "Invalid filename.";
    }
    void aPdfThatCannotBeWrittenIsReported()
    {
        QFETCH(QString, target);
        QFETCH(QString, failure);
        QTemporaryDir elsewhere;
        QVERIFY(QDir(elsewhere.path()).mkdir(QStringLiteral("folder.pdf")));
        QVERIFY(writeBytes(elsewhere.filePath(QStringLiteral("old.pdf")), "%PDF earlier"));
        const QString path = elsewhere.filePath(target);
        fake->printAnswers = {[path](QPrinter &printer) {
            printer.setOutputFileName(path);
            return true;
        }};
        print();
        QCOMPARE(fake->stopTexts(), QStringList{failure});
        QCOMPARE(folderEntries(elsewhere.path()), (QStringList{"folder.pdf", "old.pdf"}));
        QCOMPARE(fileBytes(elsewhere.filePath(QStringLiteral("old.pdf"))), "%PDF earlier");
        QVERIFY(QDir(elsewhere.filePath(QStringLiteral("folder.pdf"))).isEmpty());
    }

    // A print of more than a few pages shows its pages done of all it
    // prints, copies included.
    void aPrintShowsItsProgress()
    {
        nameThatFillsPages();
        fake->printAnswers = {[](QPrinter &printer) {
            printer.setCopyCount(3);
            return true;
        }};
        print();
        const int pages = int(poppler::pageTexts(startPdf()).size());
        QVERIFY(pages > 3);
        QCOMPARE(fake->progressRequests, std::vector<int>{pages});
        std::vector<int> shown(std::size_t(pages) + 1);
        std::iota(shown.begin(), shown.end(), 0);
        QCOMPARE(fake->progressShown, std::vector<std::vector<int>>{shown});
        QVERIFY(fake->stopMessages.empty());
    }

    // Cancelled at a page, a print leaves an earlier PDF as it was and sends no job.
    void aCancelledPrintLeavesNoTrace_data()
    {
        QTest::addColumn<bool>("toAQueue");
        QTest::newRow("a PDF file") << false;
        QTest::newRow("a queue") << true;
    }
    void aCancelledPrintLeavesNoTrace()
    {
        QFETCH(bool, toAQueue);
        const std::unique_ptr<PrivateCups> cups = toAQueue ? startCups() : nullptr;
        if (toAQueue)
            QVERIFY2(cups->isReady(), qPrintable(cups->failure()));
        QVERIFY(writeBytes(startPdf(), "%PDF earlier"));
        nameThatFillsPages();
        fake->printAnswers = {printAsOffered()};
        fake->cancelAtPage = 2;
        print();
        QCOMPARE(fake->progressShown, (std::vector<std::vector<int>>{{0, 1, 2}}));
        QCOMPARE(fileBytes(startPdf()), "%PDF earlier");
        QCOMPARE(folderEntries(startFolder), (QStringList{"character.pdf", "equip.txt", "prof.txt", "weapon.txt"}));
        if (toAQueue) {
            QCOMPARE(fake->printRequests.at(0).printerName, u"tableprinter");
            QCOMPARE(jobsOnTheServer(*cups), QString());
        }
        QVERIFY(fake->stopMessages.empty());
    }

    // Without a printer's own paper, the locale's; a printer's own default
    // paper comes before the locale's.
    void withAPrinterThePaperIsItsOwn_data()
    {
        QTest::addColumn<QByteArray>("ownPaper");
        QTest::addColumn<QByteArray>("locale");
        QTest::addColumn<QString>("pageSize");
        QTest::newRow("a raw queue, en_US") << QByteArray() << QByteArray("en_US.UTF-8") << letter;
        QTest::newRow("a raw queue, de_DE") << QByteArray() << QByteArray("de_DE.UTF-8") << a4;
        QTest::newRow("a printer on Letter, de_DE") << QByteArray("Letter") << QByteArray("de_DE.UTF-8") << letter;
        QTest::newRow("a printer on A4, en_US") << QByteArray("A4") << QByteArray("en_US.UTF-8") << a4;
    }
    void withAPrinterThePaperIsItsOwn()
    {
        QFETCH(QByteArray, ownPaper);
        QFETCH(QByteArray, locale);
        QFETCH(QString, pageSize);
        REQUIRE_LOCALE(locale);
        const UserLocale user(locale, std::nullopt);
        const std::unique_ptr<PrivateCups> cups = startCups();
        QVERIFY2(cups->isReady(), qPrintable(cups->failure()));
        QString queue = cups->queue();
        if (!ownPaper.isEmpty()) {
            queue = QStringLiteral("deskprinter");
            QVERIFY2(cups->addQueue(queue, sinkPpd(ownPaper)), qPrintable(cups->failure()));
            QVERIFY(cups->runTool(QStringLiteral("lpadmin"), {QStringLiteral("-d"), queue}).succeeded());
        }
        fake->printAnswers = {printAsOffered()};
        print();
        QVERIFY(fake->stopMessages.empty());
        QCOMPARE(fake->printRequests.at(0).outputFormat, QPrinter::NativeFormat);
        QCOMPARE(fake->printRequests.at(0).printerName, queue);
        const std::optional<PrivateCups::Job> job = cups->waitForNextJob();
        QVERIFY2(job, qPrintable(cups->failure()));
        QCOMPARE(job->queue, queue);
        QCOMPARE(poppler::info(job->documentPath).value(QStringLiteral("Page size")), pageSize);
    }

    // The job holds the sheet's PDF, titled with the name; the pages chosen
    // are the PDF's, and what the PDF cannot hold goes with the job as its options.
    void aJobCarriesTheSheetAndTheDialogsChoices_data()
    {
        QTest::addColumn<int>("copies");
        QTest::addColumn<bool>("collate");
        QTest::addColumn<int>("duplex");
        QTest::addColumn<QList<int>>("pages");
        QTest::addColumn<QStringList>("options");
        QTest::newRow("as offered") << 1 << true << int(QPrinter::DuplexNone) << QList<int>()
                                    << QStringList{"sides=one-sided"};
        QTest::newRow("three copies, collated")
            << 3 << true << int(QPrinter::DuplexNone) << QList<int>() << QStringList{"Collate"};
        QTest::newRow("two copies, not collated")
            << 2 << false << int(QPrinter::DuplexNone) << QList<int>() << QStringList{"!Collate"};
        QTest::newRow("two-sided") << 1 << true << int(QPrinter::DuplexLongSide) << QList<int>()
                                   << QStringList{"sides=two-sided-long-edge"};
        QTest::newRow("pages 2 to 3, last first")
            << 1 << true << int(QPrinter::DuplexNone) << QList<int>{3, 2} << QStringList{"sides=one-sided"};
    }
    void aJobCarriesTheSheetAndTheDialogsChoices()
    {
        QFETCH(int, copies);
        QFETCH(bool, collate);
        QFETCH(int, duplex);
        QFETCH(QList<int>, pages);
        QFETCH(QStringList, options);
        const std::unique_ptr<PrivateCups> cups = startCups();
        QVERIFY2(cups->isReady(), qPrintable(cups->failure()));
        // A printer with a PPD, which can print on both sides.
        QVERIFY2(cups->addQueue(QStringLiteral("deskprinter"), sinkPpd("A4")), qPrintable(cups->failure()));
        QVERIFY(cups->runTool(QStringLiteral("lpadmin"), {QStringLiteral("-d"), QStringLiteral("deskprinter")})
                    .succeeded());
        nameThatFillsPages();
        fake->printAnswers = {printAsOffered(), [=](QPrinter &printer) {
                                  printer.setCopyCount(copies);
                                  printer.setCollateCopies(collate);
                                  printer.setDuplex(QPrinter::DuplexMode(duplex));
                                  if (!pages.isEmpty()) {
                                      printer.setPrintRange(QPrinter::PageRange);
                                      printer.setFromTo(2, 3);
                                      printer.setPageOrder(QPrinter::LastPageFirst);
                                  }
                                  return true;
                              }};
        print();
        const std::optional<PrivateCups::Job> first = cups->waitForNextJob();
        QVERIFY2(first, qPrintable(cups->failure()));
        const QStringList whole = pageBodies(first->documentPath);
        QCOMPARE(poppler::printedWords(first->documentPath),
                 poppler::sheetWords(SheetWriter::sheetBytes(program->character)));
        print();
        const std::optional<PrivateCups::Job> job = cups->waitForNextJob();
        QVERIFY2(job, qPrintable(cups->failure()));
        QVERIFY(fake->stopMessages.empty());
        QCOMPARE(job->queue, u"deskprinter");
        // The name, cut short to the 255 bytes a job's name may have.
        QCOMPARE(job->title, QStringList(37, QStringLiteral("Ysolde")).join(u' ').first(255));
        QVERIFY(job->document().startsWith("%PDF-"));
        QCOMPARE(job->copies, copies);
        QStringList expected;
        for (int page : pages)
            expected << whole[page - 1];
        QCOMPARE(pageBodies(job->documentPath), pages.isEmpty() ? whole : expected);
        // "!NAME": no option of that name.
        const QStringList given = job->options.split(u' ');
        for (const QString &option : options) {
            const QString name = option.sliced(1);
            if (option.startsWith(u'!'))
                QVERIFY2(std::none_of(given.cbegin(), given.cend(),
                                      [&name](const QString &o) { return o == name || o.startsWith(name + u'='); }),
                         qPrintable(job->options));
            else
                QVERIFY2(given.contains(option), qPrintable(job->options));
        }
    }

    // A refusal is never silent: a box names the printer and the server's
    // reason, nothing is written or left queued, and the program goes on.
    void aPrintTheServerRefusesIsReported_data()
    {
        QTest::addColumn<bool>("serverGone");
        QTest::newRow("a queue that refuses jobs") << false;
        QTest::newRow("a server that has gone away") << true;
    }
    void aPrintTheServerRefusesIsReported()
    {
        QFETCH(bool, serverGone);
        const std::unique_ptr<PrivateCups> cups = startCups();
        QVERIFY2(cups->isReady(), qPrintable(cups->failure()));
        main().nameedit->setText(QStringLiteral("Ysolde"));
        PrivateCups &server = *cups;
        // While the dialog is open, as a user would meet it.
        fake->printAnswers = {
            [&server, serverGone](QPrinter &) { return serverGone ? server.stop() : server.rejectJobs(); },
            printAsOffered()};
        print();
        const QString reason = serverGone
            ? QStringLiteral("the print server %1 cannot be reached.").arg(cups->socketPath())
            // The reason the server gives when cupsreject names none.
            : QStringLiteral("Destination \"tableprinter\" is not accepting jobs. The queue's reason: Rejecting Jobs.");
        QCOMPARE(fake->stopTexts(), QStringList{QStringLiteral("Cannot print on tableprinter: ") + reason});
        QCOMPARE(folderEntries(startFolder), (QStringList{"equip.txt", "prof.txt", "weapon.txt"}));
        QVERIFY(cups->receivedJobs().empty());
        QTest::keyClick(main().nameedit, Qt::Key_R, Qt::ControlModifier);
        QVERIFY(!main().strlab->text().isEmpty());
        if (serverGone)
            return;
        QCOMPARE(jobsOnTheServer(*cups), QString());
        QVERIFY2(cups->acceptJobs(), qPrintable(cups->failure()));
        print();
        const std::optional<PrivateCups::Job> job = cups->waitForNextJob();
        QVERIFY2(job, qPrintable(cups->failure()));
        QCOMPARE(fake->stopTexts().size(), 1);
    }

    // A queue that refuses jobs says why, in the failure; a stopped queue
    // keeps the job, and a box says that it waits there and why. Through the
    // real server, its state set by the tools its keeper uses.
    void aQueueThatDoesNotPrintSaysWhy_data()
    {
        QTest::addColumn<QString>("tool");
        QTest::addColumn<QStringList>("reason");
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("information");
        QTest::newRow("refused with a reason")
            << "cupsreject" << QStringList{"-r", "Out of toner"}
            << "Cannot print on tableprinter: Destination \"tableprinter\" is not accepting jobs. The queue's "
               "reason: Out of toner."
            << QString();
        QTest::newRow("stopped with a reason") << "cupsdisable" << QStringList{"-r", "Paper jam"} << QString()
                                               << "The print job waits on tableprinter, which is stopped: Paper jam.";
        QTest::newRow("stopped") << "cupsdisable" << QStringList() << QString()
                                 << "The print job waits on tableprinter, which is stopped: Paused.";
    }
    void aQueueThatDoesNotPrintSaysWhy()
    {
        QFETCH(QString, tool);
        QFETCH(QStringList, reason);
        QFETCH(QString, failure);
        QFETCH(QString, information);
        const std::unique_ptr<PrivateCups> cups = startCups();
        QVERIFY2(cups->isReady(), qPrintable(cups->failure()));
        const PrivateCups::ToolRun set = cups->runTool(tool, reason << cups->queue());
        QVERIFY2(set.succeeded(), qPrintable(set.output));
        main().nameedit->setText(QStringLiteral("Ysolde"));
        fake->printAnswers = {printAsOffered()};
        print();
        QCOMPARE(fake->stopTexts(), failure.isEmpty() ? QStringList() : QStringList{failure});
        QCOMPARE(fake->informationTexts(), information.isEmpty() ? QStringList() : QStringList{information});
        QVERIFY(cups->receivedJobs().empty());
        if (tool == u"cupsreject") {
            QCOMPARE(jobsOnTheServer(*cups), QString());
            return;
        }
        // The job waits, and comes out once the queue is started again.
        QVERIFY(jobsOnTheServer(*cups).startsWith(cups->queue() + u'-'));
        QVERIFY(cups->runTool(QStringLiteral("cupsenable"), {cups->queue()}).succeeded());
        const std::optional<PrivateCups::Job> job = cups->waitForNextJob();
        QVERIFY2(job, qPrintable(cups->failure()));
        QCOMPARE(job->title, u"Ysolde");
        QCOMPARE(poppler::printedWords(job->documentPath),
                 poppler::sheetWords(SheetWriter::sheetBytes(program->character)));
    }

    // The printer the dialog chose is the one the next print offers, and
    // with a printer the file the dialog offers, should the user choose
    // "Print to File (PDF)", is character.pdf in the save dialog's folder.
    void withAPrinterTheDialogsChoicesHold()
    {
        const std::unique_ptr<PrivateCups> cups = startCups();
        QVERIFY2(cups->isReady(), qPrintable(cups->failure()));
        QVERIFY2(cups->addQueue(QStringLiteral("shelfprinter")), qPrintable(cups->failure()));
        QVERIFY(cups->runTool(QStringLiteral("lpadmin"), {QStringLiteral("-d"), cups->queue()}).succeeded());
        fake->printAnswers = {[](QPrinter &printer) {
                                  printer.setPrinterName(QStringLiteral("shelfprinter"));
                                  return true;
                              },
                              printAsOffered()};
        print();
        print();
        QCOMPARE(fake->printRequests.size(), std::size_t{2});
        QCOMPARE(fake->printRequests[0].printerName, u"tableprinter");
        QCOMPARE(fake->printRequests[1].printerName, u"shelfprinter");
        for (const FakeDialogs::PrintRequest &request : fake->printRequests) {
            QCOMPARE(request.outputFormat, QPrinter::NativeFormat);
            QCOMPARE(request.outputFileName, startPdf());
        }
        for (int count = 0; count < 2; ++count) {
            const std::optional<PrivateCups::Job> job = cups->waitForNextJob();
            QVERIFY2(job, qPrintable(cups->failure()));
            QCOMPARE(job->queue, u"shelfprinter");
        }
        QVERIFY(!QFile::exists(startPdf()));
    }

    // The preview shows the pages Print prints, on the printer's paper.
    void thePreviewShowsThePagesPrintPrints()
    {
        nameThatFillsPages();
        QTemporaryDir folder;
        const QString previewed = folder.filePath(QStringLiteral("preview.pdf"));
        fake->previewAnswers = {[previewed](QPrinter &printer, const auto &paint, const auto &) {
            QPrinter shown(QPrinter::HighResolution);
            shown.setOutputFormat(QPrinter::PdfFormat);
            shown.setOutputFileName(previewed);
            shown.setPageLayout(printer.pageLayout());
            paint(shown);
        }};
        preview();
        QCOMPARE(fake->previewRequests.size(), std::size_t{1});
        QCOMPARE(fake->previewRequests[0].pageLayout.margins(QPageLayout::Millimeter), QMarginsF(15, 15, 15, 15));
        QVERIFY(fake->printRequests.empty());
        QVERIFY(!QFile::exists(startPdf()));
        fake->printAnswers = {printAsOffered()};
        print();
        const QStringList pages = poppler::pageTexts(startPdf());
        QVERIFY(pages.size() > 3);
        QCOMPARE(poppler::pageTexts(previewed), pages);
    }

    // Print in the preview prints as Ctrl+P does: the same dialog, writer
    // and job, each failure in its box; the preview closes once it has printed.
    void printingFromThePreview_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("printed");
        QTest::addColumn<QString>("failure");
        QTest::newRow("to the PDF offered") << "character.pdf" << true << QString();
        QTest::newRow("to a folder") << "folder.pdf" << false << "File access denied.";
        QTest::newRow("the dialog cancelled") << QString() << false << QString();
        QTest::newRow("to a queue") << "tableprinter" << true << QString();
        QTest::newRow("to a queue that refuses jobs")
            << "tableprinter refusing" << false
            << "Cannot print on tableprinter: Destination \"tableprinter\" is not "
               "accepting jobs. The queue's reason: Rejecting Jobs.";
    }
    void printingFromThePreview()
    {
        QFETCH(QString, target);
        QFETCH(bool, printed);
        QFETCH(QString, failure);
        const bool toAQueue = target.startsWith(u"tableprinter");
        const std::unique_ptr<PrivateCups> cups = toAQueue ? startCups() : nullptr;
        if (toAQueue)
            QVERIFY2(cups->isReady(), qPrintable(cups->failure()));
        if (target.endsWith(u" refusing"))
            QVERIFY2(cups->rejectJobs(), qPrintable(cups->failure()));
        QVERIFY(QDir(startFolder).mkdir(QStringLiteral("folder.pdf")));
        main().nameedit->setText(QStringLiteral("Ysolde"));
        std::optional<bool> printedFromThePreview;
        fake->previewAnswers = {[&](QPrinter &, const auto &, const auto &print) { printedFromThePreview = print(); }};
        fake->printAnswers = {[&](QPrinter &printer) {
            if (!toAQueue && !target.isEmpty())
                printer.setOutputFileName(QDir(startFolder).filePath(target));
            return !target.isEmpty();
        }};
        preview();
        QCOMPARE(printedFromThePreview, std::optional(printed));
        QCOMPARE(fake->printRequests.size(), std::size_t{1});
        QCOMPARE(fake->stopTexts(), failure.isEmpty() ? QStringList() : QStringList{failure});
        QCOMPARE(QFile::exists(startPdf()), target == u"character.pdf");
        if (target == u"character.pdf")
            QCOMPARE(poppler::printedWords(startPdf()),
                     poppler::sheetWords(SheetWriter::sheetBytes(program->character)));
        if (target == u"tableprinter") {
            const std::optional<PrivateCups::Job> job = cups->waitForNextJob();
            QVERIFY2(job, qPrintable(cups->failure()));
            QCOMPARE(poppler::printedWords(job->documentPath),
                     poppler::sheetWords(SheetWriter::sheetBytes(program->character)));
            QCOMPARE(job->title, u"Ysolde");
        } else if (toAQueue) {
            QCOMPARE(jobsOnTheServer(*cups), QString());
        }
    }
};

QTEST_MAIN(PrintTest)
#include "PrintTest.moc"
