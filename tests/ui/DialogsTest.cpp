#include "ui/Dialogs.h"
#include "sheet/SheetWriter.h"
#include "ui/ApplicationTitle.h"
#include "ui/printing/PrintDialog.h"
#include "ui/printing/PrintPreviewDialog.h"
#include "ui/printing/PrintProgressDialog.h"
#include "ui/startup/Program.h"
#include "ui/widgets/MessageBox.h"

#include "support/CurrentFolder.h"
#include "support/FakeDialogs.h"
#include "support/FileContents.h"
#include "support/Offscreen.h"
#include "support/Poppler.h"
#include "support/PrivateCups.h"
#include "support/RuleTestSupport.h"
#include "support/WindowTestSupport.h"

#include <QComboBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QToolButton>
#include <QTreeView>
#include <QtTest>
#include <atomic>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace wyrmholt;
using namespace wyrmholt::ui;

namespace {

// How a row reaches its box: straight through the real dialogs, or through
// the main window's HP button, its handler and the failure report.
enum class Road { StopBox, PlainBox, InformationBox, HitPointsButton };

// What a row does with the real save dialog, print dialog, preview or progress.
enum class FileRoad {
    Save,
    PrintWithoutAPrinter,
    PrintToAQueue,
    PrinterChosenLast,
    PrintToAFileWithAPrinter,
    OddPages,
    PipeWithoutAReader,
    DanglingLink,
    ExistingFile,
    Preview,
    PreviewToAQueue,
    Progress,
};

// Runs `inspect` on the modal box or dialog that the next call opens, then closes it.
template <typename Modal>
void whenModalOpens(std::function<void(Modal *)> inspect)
{
    QTimer::singleShot(0, [inspect] {
        auto *modal = qobject_cast<Modal *>(QApplication::activeModalWidget());
        QVERIFY2(modal, "no modal window of the expected kind");
        inspect(modal);
        modal->close();
    });
}

// Closes every modal window still open after a while, so that a row that
// waits for an answer nobody gives fails instead of hanging; keeps their kinds.
class ModalWatchdog {
public:
    explicit ModalWatchdog(std::chrono::milliseconds after)
    {
        m_timer.setInterval(200);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                m_closed << QString::fromLatin1(modal->metaObject()->className());
                modal->close();
            }
        });
        QTimer::singleShot(after, &m_timer, qOverload<>(&QTimer::start));
    }
    // The kinds of the windows it had to close.
    const QStringList &closed() const { return m_closed; }

private:
    QTimer m_timer;
    QStringList m_closed;
};

} // namespace

Q_DECLARE_METATYPE(Road)
Q_DECLARE_METATYPE(FileRoad)

// The two tests that open the real boxes, the real save and print dialogs,
// the print preview and the print progress, each closed from a timer; every
// other test answers them with FakeDialogs. The print dialog's rows print to
// a private CUPS server's queues, or to a file without any printer.
class DialogsTest : public OffscreenSuite {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // No printer unless a row starts a server of its own.
        qputenv("CUPS_SERVER", QFile::encodeName(QDir::temp().filePath(QStringLiteral("no-print-server"))));
    }

    // Texts that quote what the user typed or a catalogue held stay as they are.
    void realBoxes_data()
    {
        QTest::addColumn<Road>("road");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QMessageBox::Icon>("icon");
        QTest::newRow("stop box") << Road::StopBox << "I/O error 112." << QMessageBox::Critical;
        QTest::newRow("plain box") << Road::PlainBox << "Roll Statistics First!" << QMessageBox::NoIcon;
        QTest::newRow("bold level") << Road::StopBox << "'<b>7</b>' is not a valid integer value."
                                    << QMessageBox::Critical;
        QTest::newRow("script") << Road::StopBox << "'<script>' is not a valid integer value." << QMessageBox::Critical;
        QTest::newRow("picture in a price")
            << Road::StopBox << "'<img src=\"/usr/share/icons/x.png\">' is not a valid floating point value."
            << QMessageBox::Critical;
        QTest::newRow("information box") << Road::InformationBox
                                         << "The print job waits on <b>desk</b>, which is stopped: Paper jam."
                                         << QMessageBox::Information;
        QTest::newRow("entity") << Road::PlainBox << "&lt;Roll&gt; &amp; <i>more</i>" << QMessageBox::NoIcon;
        // The level goes from the edit through the real handler and report.
        QTest::newRow("level with markup, from the HP button")
            << Road::HitPointsButton << integerFailure("<b>7</b>") + u'.' << QMessageBox::Critical;
    }
    void realBoxes()
    {
        QFETCH(Road, road);
        QFETCH(QString, text);
        QFETCH(QMessageBox::Icon, icon);
        bool inspected = false;
        whenModalOpens<QMessageBox>([&](QMessageBox *box) {
            inspected = true;
            QCOMPARE(box->icon(), icon);
            QCOMPARE(box->windowTitle(), u"Wyrmholt Character Generator");
            QCOMPARE(box->text(), text);
            QCOMPARE(box->textFormat(), Qt::PlainText);
            auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
            QVERIFY(label);
            QCOMPARE(label->textFormat(), Qt::PlainText);
            QCOMPARE(box->standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
        });
        QtDialogs real;
        switch (road) {
        case Road::StopBox: real.showStopMessage(applicationTitle, text); break;
        case Road::PlainBox: real.showPlainMessage(applicationTitle, text); break;
        case Road::InformationBox: real.showInformationMessage(applicationTitle, text); break;
        case Road::HitPointsButton: {
            Program program;
            program.Form1.show();
            windowtest::click(program.Form1.rollbtn);
            program.Form1.lvledit->setText(QStringLiteral("<b>7</b>"));
            windowtest::click(program.Form1.hpsbtn);
            break;
        }
        }
        QVERIFY(inspected);
    }

    void realFileDialogs_data()
    {
        QTest::addColumn<FileRoad>("road");
        QTest::newRow("save dialog") << FileRoad::Save;
        // Without a printer, Return alone writes character.pdf in the save dialog's folder.
        QTest::newRow("print dialog, from Ctrl+P") << FileRoad::PrintWithoutAPrinter;
        QTest::newRow("print dialog, a queue") << FileRoad::PrintToAQueue;
        QTest::newRow("print dialog, the printer chosen last") << FileRoad::PrinterChosenLast;
        QTest::newRow("print dialog, to a file with a printer there") << FileRoad::PrintToAFileWithAPrinter;
        QTest::newRow("print dialog, odd pages") << FileRoad::OddPages;
        // Only the program's writer opens the chosen file.
        QTest::newRow("print dialog, a pipe without a reader") << FileRoad::PipeWithoutAReader;
        QTest::newRow("print dialog, a dangling link") << FileRoad::DanglingLink;
        QTest::newRow("print dialog, an existing file") << FileRoad::ExistingFile;
        QTest::newRow("print preview, printing from it") << FileRoad::Preview;
        QTest::newRow("print preview, printing from it to a queue") << FileRoad::PreviewToAQueue;
        QTest::newRow("print progress, cancelled") << FileRoad::Progress;
    }
    void realFileDialogs()
    {
        QFETCH(FileRoad, road);
        QTemporaryDir folder;
        const QString pdf = QDir(folder.path()).filePath(QStringLiteral("character.pdf"));
        switch (road) {
        case FileRoad::Save: saveDialog(folder.path()); break;
        case FileRoad::PrintWithoutAPrinter: printWithoutAPrinter(folder.path(), pdf); break;
        case FileRoad::PrintToAQueue:
        case FileRoad::PrinterChosenLast:
        case FileRoad::PrintToAFileWithAPrinter:
        case FileRoad::OddPages: printWithAPrinter(road, folder.path(), pdf); break;
        case FileRoad::PipeWithoutAReader:
        case FileRoad::DanglingLink:
        case FileRoad::ExistingFile: printToAnAwkwardFile(road, folder.path(), pdf); break;
        case FileRoad::Preview:
        case FileRoad::PreviewToAQueue: printFromThePreview(road, folder.path(), pdf); break;
        case FileRoad::Progress: cancelTheProgress(); break;
        }
    }

private:
    void saveDialog(const QString &folder)
    {
        QtDialogs real;
        whenModalOpens<QFileDialog>([&folder](QFileDialog *dialog) {
            QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
            QCOMPARE(dialog->defaultSuffix(), u"htm");
            QCOMPARE(dialog->nameFilters(), QStringList{"HTML Files (*.htm)"});
            QVERIFY(dialog->testOption(QFileDialog::DontConfirmOverwrite));
            QCOMPARE(dialog->directory(), QDir(folder));
            // Large enough to read, and never larger than the screen.
            QCOMPARE(dialog->size(), QSize(800, 520).boundedTo(dialog->screen()->availableSize() * 0.9));
            const QHeaderView *columns = dialog->findChild<QTreeView *>(QStringLiteral("treeView"))->header();
            for (int column = 0; column < columns->count(); ++column)
                QVERIFY2(columns->sectionSize(column) >= columns->sectionSizeHint(column),
                         qPrintable(columns->model()->headerData(column, Qt::Horizontal).toString()));
        });
        const auto chosen = real.askSaveFileName(nullptr,
                                                 {QStringLiteral("Save"), folder, QStringLiteral("character.htm"),
                                                  QStringLiteral("HTML Files (*.htm)"), QStringLiteral("htm")});
        QVERIFY(!chosen);
    }

    void printWithoutAPrinter(const QString &folder, const QString &pdf)
    {
        const CurrentFolder current(folder);
        Program program;
        showMainWindow(program);
        bool inspected = false;
        whenModalOpens<QPrintDialog>([&](QPrintDialog *dialog) {
            inspected = true;
            QCOMPARE(dialog->findChild<QComboBox *>(QStringLiteral("printers"))->currentText(), u"Print to File (PDF)");
            QCOMPARE(dialog->findChild<QLineEdit *>(QStringLiteral("filename"))->text(), pdf);
            QTest::keyClick(dialog, Qt::Key_Return);
        });
        QTest::keyClick(program.Form1.nameedit, Qt::Key_P, Qt::ControlModifier);
        QVERIFY(inspected);
        QCOMPARE(poppler::info(pdf).value(QStringLiteral("Title")), u"Character");
    }

    // The print dialog offers the private server's queue, and Return prints
    // to it; the dialog's choices hold for the next print.
    void printWithAPrinter(FileRoad road, const QString &folder, const QString &pdf)
    {
        PrivateCups cups;
        QVERIFY2(cups.isReady(), qPrintable(cups.failure()));
        QVERIFY2(cups.addQueue(QStringLiteral("shelfprinter")), qPrintable(cups.failure()));
        QVERIFY(cups.runTool(QStringLiteral("lpadmin"), {QStringLiteral("-d"), cups.queue()}).succeeded());
        const CurrentFolder current(folder);
        FakeDialogs boxes;
        boxes.realPrintDialogs = true;
        Program program;
        program.Form1.nameedit->setText(QStringLiteral("Ysolde"));
        const auto printWith = [&](const std::function<void(QPrintDialog *)> &choose) {
            // As a window manager gives the focus back once a dialog has closed.
            showMainWindow(program);
            bool inspected = false;
            whenModalOpens<QPrintDialog>([&](QPrintDialog *dialog) {
                inspected = true;
                verifyTheCheckKeptOffTheFile(dialog);
                choose(dialog);
                QTest::keyClick(dialog, Qt::Key_Return);
            });
            QTest::keyClick(program.Form1.nameedit, Qt::Key_P, Qt::ControlModifier);
            QVERIFY(inspected);
        };
        const auto printers = [](QPrintDialog *dialog) {
            return dialog->findChild<QComboBox *>(QStringLiteral("printers"));
        };

        QString queue = cups.queue();
        switch (road) {
        case FileRoad::PrintToAQueue:
            printWith([&](QPrintDialog *dialog) {
                QCOMPARE(printers(dialog)->currentText(), u"tableprinter");
                QVERIFY(printers(dialog)->findText(QStringLiteral("shelfprinter")) >= 0);
            });
            break;
        case FileRoad::PrinterChosenLast:
            queue = QStringLiteral("shelfprinter");
            printWith([&](QPrintDialog *dialog) { printers(dialog)->setCurrentText(queue); });
            QVERIFY2(cups.waitForNextJob(), qPrintable(cups.failure()));
            printWith([&](QPrintDialog *dialog) { QCOMPARE(printers(dialog)->currentText(), queue); });
            break;
        case FileRoad::PrintToAFileWithAPrinter:
            printWith([&](QPrintDialog *dialog) {
                QComboBox *choice = printers(dialog);
                choice->setCurrentIndex(choice->count() - 1);
                QCOMPARE(choice->currentText(), u"Print to File (PDF)");
                QCOMPARE(dialog->findChild<QLineEdit *>(QStringLiteral("filename"))->text(), pdf);
            });
            QCOMPARE(poppler::printedWords(pdf), poppler::sheetWords(SheetWriter::sheetBytes(program.character)));
            QCOMPARE(cups.runTool(QStringLiteral("lpstat"), {"-W", "all", "-o"}).output, QString());
            QVERIFY(boxes.stopMessages.empty());
            return;
        case FileRoad::OddPages:
            printWith([&](QPrintDialog *dialog) {
                auto *pageSet = dialog->findChild<QComboBox *>(QStringLiteral("pageSetCombo"));
                pageSet->setCurrentIndex(pageSet->findText(QStringLiteral("Odd Pages")));
            });
            break;
        default: break;
        }
        QVERIFY(boxes.stopMessages.empty());
        const std::optional<PrivateCups::Job> job = cups.waitForNextJob();
        QVERIFY2(job, qPrintable(cups.failure()));
        QCOMPARE(job->queue, queue);
        QCOMPARE(job->title, u"Ysolde");
        QCOMPARE(poppler::printedWords(job->documentPath),
                 poppler::sheetWords(SheetWriter::sheetBytes(program.character)));
        if (road == FileRoad::OddPages)
            QVERIFY2(job->options.split(u' ').contains(u"page-set=odd"), qPrintable(job->options));
        QVERIFY(!QFile::exists(pdf));
    }

    // A file only the program's writer opens: the same target gives what
    // Save gives, at once, and replacing a file is asked first.
    void printToAnAwkwardFile(FileRoad road, const QString &folder, const QString &pdf)
    {
        const QString target = QDir(folder).filePath(QStringLiteral("elsewhere.pdf"));
        switch (road) {
        case FileRoad::PipeWithoutAReader: QCOMPARE(::mkfifo(QFile::encodeName(pdf).constData(), 0600), 0); break;
        case FileRoad::DanglingLink: QVERIFY(QFile::link(target, pdf)); break;
        default: QVERIFY(writeBytes(pdf, "%PDF earlier")); break;
        }
        // Should anything open the pipe and wait for a reader, a reader comes
        // after a while, so that the row fails instead of hanging: the print
        // must have returned before that reader came, and then fail as it should.
        enum class First { Neither, ThePrintReturned, TheReaderCame };
        std::atomic<First> first = First::Neither;
        const auto claim = [&first](First who) {
            First expected = First::Neither;
            return first.compare_exchange_strong(expected, who);
        };
        std::thread lateReader([&] {
            for (int waited = 0; waited < 100 && first == First::Neither; ++waited)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            if (road == FileRoad::PipeWithoutAReader && claim(First::TheReaderCame))
                ::close(::open(QFile::encodeName(pdf).constData(), O_RDONLY | O_NONBLOCK));
        });
        const auto stopReader = qScopeGuard([&] {
            claim(First::ThePrintReturned);
            lateReader.join();
        });

        const ModalWatchdog watchdog(std::chrono::seconds(6));
        const CurrentFolder current(folder);
        FakeDialogs boxes;
        boxes.realPrintDialogs = true;
        boxes.questionAnswers = road == FileRoad::ExistingFile ? std::deque{false, true} : std::deque{true};
        Program program;
        showMainWindow(program);
        bool keptOpen = false;
        whenModalOpens<QPrintDialog>([&](QPrintDialog *dialog) {
            verifyTheCheckKeptOffTheFile(dialog);
            QTest::keyClick(dialog, Qt::Key_Return);
            if (road != FileRoad::ExistingFile)
                return;
            // No keeps the dialog open, and the file as it was.
            keptOpen = dialog->isVisible();
            QCOMPARE(fileBytes(pdf), "%PDF earlier");
            QTest::keyClick(dialog, Qt::Key_Return);
        });
        QTest::keyClick(program.Form1.nameedit, Qt::Key_P, Qt::ControlModifier);
        const bool returnedBeforeTheReader = claim(First::ThePrintReturned);
        QVERIFY2(watchdog.closed().isEmpty(),
                 qPrintable(QStringLiteral("Qt's dialog opened the file itself and "
                                           "then waited in: ")
                            + watchdog.closed().join(u", ")));
        QVERIFY2(returnedBeforeTheReader, "the print waited until a reader opened the pipe");

        const QString question = pdf + QStringLiteral(" already exists.\nDo you want to overwrite it?");
        switch (road) {
        case FileRoad::PipeWithoutAReader:
            QCOMPARE(boxes.stopTexts(), QStringList{"I/O error 6."});
            QCOMPARE(boxes.questions.size(), std::size_t{1});
            QCOMPARE(boxes.questions[0].text, question);
            QVERIFY(QFileInfo(pdf).isFile() == false && QFileInfo::exists(pdf));
            break;
        case FileRoad::DanglingLink:
            QVERIFY(boxes.stopMessages.empty());
            QVERIFY(boxes.questions.empty());
            QVERIFY(QFileInfo(pdf).isSymLink());
            QCOMPARE(QFileInfo(pdf).symLinkTarget(), target);
            QCOMPARE(poppler::info(target).value(QStringLiteral("Title")), u"Character");
            break;
        default:
            QVERIFY(keptOpen);
            QCOMPARE(boxes.questions.size(), std::size_t{2});
            QCOMPARE(boxes.questions[0].text, question);
            QVERIFY(boxes.stopMessages.empty());
            QCOMPARE(poppler::info(pdf).value(QStringLiteral("Title")), u"Character");
            break;
        }
        QCOMPARE(folderEntries(folder),
                 road == FileRoad::DanglingLink ? (QStringList{"character.pdf", "elsewhere.pdf"})
                                                : QStringList{"character.pdf"});
    }

    // The preview shows the pages, sending nothing; its own Print opens the
    // program's print dialog, and prints as Ctrl+P does.
    void printFromThePreview(FileRoad road, const QString &folder, const QString &pdf)
    {
        std::optional<PrivateCups> cups;
        if (road == FileRoad::PreviewToAQueue) {
            cups.emplace();
            QVERIFY2(cups->isReady(), qPrintable(cups->failure()));
        }
        const auto jobsOnTheServer = [&cups] {
            return cups->runTool(QStringLiteral("lpstat"), {"-W", "all", "-o"}).output;
        };
        const CurrentFolder current(folder);
        FakeDialogs boxes;
        boxes.realPrintDialogs = true;
        Program program;
        showMainWindow(program);
        program.Form1.nameedit->setText(QStringList(1500, QStringLiteral("Ysolde")).join(u' '));
        int shownPages = 0;
        bool printedFromIt = false;
        whenModalOpens<PrintPreviewDialog>([&](PrintPreviewDialog *preview) {
            shownPages = preview->pages()->pageCount();
            if (cups)
                QCOMPARE(jobsOnTheServer(), QString());
            // The toolbar's button of the preview's own Print, as the user clicks it.
            QToolButton *print = nullptr;
            for (auto *button : preview->findChildren<QToolButton *>())
                if (button->defaultAction() == preview->printAction())
                    print = button;
            QVERIFY(print);
            whenModalOpens<QPrintDialog>([&](QPrintDialog *dialog) {
                printedFromIt = true;
                QTest::keyClick(dialog, Qt::Key_Return);
            });
            QTest::mouseClick(print, Qt::LeftButton);
            QVERIFY(!preview->isVisible());
        });
        QTest::keyClick(program.Form1.nameedit, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(printedFromIt);
        QCOMPARE(boxes.previewRequests.size(), std::size_t{1});
        QCOMPARE(boxes.printRequests.size(), std::size_t{1});
        QVERIFY(boxes.stopMessages.empty());
        QString printed = pdf;
        if (cups) {
            const std::optional<PrivateCups::Job> job = cups->waitForNextJob();
            QVERIFY2(job, qPrintable(cups->failure()));
            QVERIFY(cups->receivedJobs().size() == 1);
            QVERIFY(!QFile::exists(pdf));
            printed = job->documentPath;
        }
        QCOMPARE(poppler::printedWords(printed), poppler::sheetWords(SheetWriter::sheetBytes(program.character)));
        QVERIFY(shownPages > 3);
        QCOMPARE(shownPages, poppler::pageTexts(printed).size());
    }

    // Shown once the print has gone on for half a second; Cancel stops it.
    void cancelTheProgress()
    {
        QtDialogs shown;
        const std::unique_ptr<PrintProgress> made = shown.showPrintProgress(nullptr, 40);
        auto *dialog = dynamic_cast<PrintProgressDialog *>(made.get());
        QVERIFY(dialog);
        PrintProgressDialog &progress = *dialog;
        QCOMPARE(progress.minimumDuration(), 500);
        QCOMPARE(progress.windowModality(), Qt::ApplicationModal);
        QCOMPARE(progress.windowTitle(), u"Wyrmholt Character Generator");
        QVERIFY(progress.minimumWidth() >= captionWidth(progress.windowTitle()));
        QVERIFY(progress.pagesDone(1));
        QVERIFY(!progress.isVisible());
        QTest::qWait(700);
        QVERIFY(progress.pagesDone(2));
        QVERIFY(progress.isVisible());
        QCOMPARE(progress.labelText(), u"Printed 2 of 40 pages");
        QCOMPARE(progress.value(), 2);
        auto *cancel = progress.findChild<QPushButton *>();
        QVERIFY(cancel);
        QCOMPARE(cancel->text(), u"Cancel");
        QTest::mouseClick(cancel, Qt::LeftButton);
        QVERIFY(!progress.pagesDone(3));
    }

    static void showMainWindow(Program &program)
    {
        program.Form1.show();
        QApplication::setActiveWindow(&program.Form1);
        QVERIFY(QTest::qWaitForWindowActive(&program.Form1));
    }

    static void verifyTheCheckKeptOffTheFile(QPrintDialog *dialog)
    {
        QVERIFY2(qobject_cast<PrintDialog *>(dialog)->keepsItsCheckOffTheFile(),
                 "Qt's print dialog has no field named \"filename\" or no button box of its own: its check would "
                 "open the chosen file itself");
    }
};

QTEST_MAIN(DialogsTest)
#include "DialogsTest.moc"
