#include "sheet/SheetWriter.h"

#include "support/FileContents.h"
#include "support/Poppler.h"
#include "support/ProgramSuite.h"
#include "support/RuleTestSupport.h"
#include "support/WindowTestSupport.h"

#include <QPrinter>
#include <QtTest>

using namespace wyrmholt;
using namespace wyrmholt::ui;
using namespace windowtest;

namespace {

void pressCtrl(QWidget *target, Qt::Key key)
{
    QTest::keyClick(target, key, Qt::ControlModifier);
}

// The print dialog answered with Print, the printer left as it was offered.
FakeDialogs::PrintAnswer printAsOffered()
{
    return [](QPrinter &) { return true; };
}

} // namespace

// Ctrl+P through the real main window, the print dialog answered by the fake.
class PrintTest : public ProgramSuite {
    Q_OBJECT
public:
    PrintTest() : ProgramSuite(shortCatalogues()) {}

private:
    TForm1 &main() { return program->Form1; }

    void print() { pressCtrl(main().nameedit, Qt::Key_P); }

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
        const QString pdf = QDir(startFolder).filePath(QStringLiteral("character.pdf"));
        QCOMPARE(offered.outputFileName, pdf);
        QCOMPARE(offered.pageLayout.margins(QPageLayout::Millimeter), QMarginsF(15, 15, 15, 15));
        QVERIFY(fake->stopMessages.empty());

        QCOMPARE(poppler::printedWords(pdf), poppler::sheetWords(SheetWriter::sheetBytes(program->character)));
        QCOMPARE(poppler::info(pdf).value(QStringLiteral("Title")), u"Ysolde");
        // Printing, unlike saving, leaves the current folder alone.
        QCOMPARE(QDir::currentPath(), startFolder);
    }

    void thePdfFollowsTheSaveFolder()
    {
        QTemporaryDir elsewhere;
        fake->saveAnswers = {elsewhere.filePath(QStringLiteral("hero.htm"))};
        pressCtrl(main().nameedit, Qt::Key_S);
        fake->printAnswers = {printAsOffered()};
        print();
        QCOMPARE(fake->printRequests.at(0).outputFileName, QDir(elsewhere.path()).filePath("character.pdf"));
        QVERIFY(QFile::exists(elsewhere.filePath(QStringLiteral("character.pdf"))));
    }

    void paperAndFileFromTheDialog()
    {
        QTemporaryDir elsewhere;
        const QString chosen = elsewhere.filePath(QStringLiteral("ysolde.pdf"));
        fake->printAnswers = {[chosen](QPrinter &printer) {
            printer.setPageSize(QPageSize(QPageSize::Letter));
            printer.setPageOrientation(QPageLayout::Landscape);
            printer.setOutputFileName(chosen);
            return true;
        }};
        print();
        QCOMPARE(poppler::info(chosen).value(QStringLiteral("Page size")), u"792 x 612 pts (letter)");
        QVERIFY(!QFile::exists(QDir(startFolder).filePath(QStringLiteral("character.pdf"))));
        QVERIFY(fake->stopMessages.empty());
    }

    void pagesFromTheDialog()
    {
        main().nameedit->setText(QStringList(1500, QStringLiteral("Ysolde")).join(u' '));
        const QString pdf = QDir(startFolder).filePath(QStringLiteral("character.pdf"));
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

    void aLevelThatCannotBeReadPrintsNothing()
    {
        main().lvledit->setText(QStringLiteral("x"));
        print();
        QCOMPARE(fake->stopTexts(), QStringList{integerFailure("x") + u'.'});
        QVERIFY(fake->printRequests.empty());
        QVERIFY(!QFile::exists(QDir(startFolder).filePath(QStringLiteral("character.pdf"))));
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
};

QTEST_MAIN(PrintTest)
#include "PrintTest.moc"
