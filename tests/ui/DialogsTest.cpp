#include "ui/Dialogs.h"
#include "ui/ApplicationTitle.h"
#include "ui/Program.h"

#include "support/CurrentFolder.h"
#include "support/Offscreen.h"
#include "support/Poppler.h"
#include "support/RuleTestSupport.h"
#include "support/WindowTestSupport.h"

#include <QComboBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QTreeView>
#include <QtTest>

using namespace wyrmholt;
using namespace wyrmholt::ui;

namespace {

// How a row reaches its box: straight through the real dialogs, or through
// the main window's HP button, its handler and the failure report.
enum class Road { StopBox, PlainBox, HitPointsButton };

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

} // namespace

Q_DECLARE_METATYPE(Road)

// The two tests that open the real boxes and the real save and print dialogs,
// each closed from a timer; every other test answers them with FakeDialogs.
class DialogsTest : public OffscreenSuite {
    Q_OBJECT
private Q_SLOTS:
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
        QTest::addColumn<bool>("print");
        QTest::newRow("save dialog") << false;
        // Without a printer, Return alone writes character.pdf in the save dialog's folder.
        QTest::newRow("print dialog, from Ctrl+P") << true;
    }
    void realFileDialogs()
    {
        QFETCH(bool, print);
        QTemporaryDir folder;
        if (print) {
            qputenv("CUPS_SERVER", QFile::encodeName(folder.filePath(QStringLiteral("no-print-server"))));
            const CurrentFolder current(folder.path());
            Program program;
            program.Form1.show();
            QApplication::setActiveWindow(&program.Form1);
            QVERIFY(QTest::qWaitForWindowActive(&program.Form1));
            bool inspected = false;
            whenModalOpens<QPrintDialog>([&](QPrintDialog *dialog) {
                inspected = true;
                QCOMPARE(dialog->findChild<QComboBox *>(QStringLiteral("printers"))->currentText(),
                         u"Print to File (PDF)");
                QCOMPARE(dialog->findChild<QLineEdit *>(QStringLiteral("filename"))->text(),
                         QDir(folder.path()).filePath(QStringLiteral("character.pdf")));
                QTest::keyClick(dialog, Qt::Key_Return);
            });
            QTest::keyClick(program.Form1.nameedit, Qt::Key_P, Qt::ControlModifier);
            QVERIFY(inspected);
            QCOMPARE(poppler::info(folder.filePath(QStringLiteral("character.pdf"))).value(QStringLiteral("Title")),
                     u"Character");
            return;
        }
        QtDialogs real;
        whenModalOpens<QFileDialog>([&folder](QFileDialog *dialog) {
            QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
            QCOMPARE(dialog->defaultSuffix(), u"htm");
            QCOMPARE(dialog->nameFilters(), QStringList{"HTML Files (*.htm)"});
            QVERIFY(dialog->testOption(QFileDialog::DontConfirmOverwrite));
            QCOMPARE(dialog->directory(), QDir(folder.path()));
            // Large enough to read, and never larger than the screen.
            QCOMPARE(dialog->size(), QSize(800, 520).boundedTo(dialog->screen()->availableSize() * 0.9));
            const QHeaderView *columns = dialog->findChild<QTreeView *>(QStringLiteral("treeView"))->header();
            for (int column = 0; column < columns->count(); ++column)
                QVERIFY2(columns->sectionSize(column) >= columns->sectionSizeHint(column),
                         qPrintable(columns->model()->headerData(column, Qt::Horizontal).toString()));
        });
        const auto chosen =
            real.askSaveFileName(nullptr,
                                 {QStringLiteral("Save"), folder.path(), QStringLiteral("character.htm"),
                                  QStringLiteral("HTML Files (*.htm)"), QStringLiteral("htm")});
        QVERIFY(!chosen);
    }
};

QTEST_MAIN(DialogsTest)
#include "DialogsTest.moc"
