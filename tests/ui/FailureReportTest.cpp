#include "ui/FailureReport.h"
#include "rules/Failure.h"
#include "ui/ApplicationTitle.h"
#include "ui/Dialogs.h"
#include "ui/Program.h"

#include "support/FakeDialogs.h"
#include "support/Offscreen.h"
#include "support/RuleTestSupport.h"

#include <QFileDialog>
#include <QHeaderView>
#include <QMessageBox>
#include <QTreeView>
#include <QtTest>

using namespace wyrmholt;
using namespace wyrmholt::ui;

namespace {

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

class FailureReportTest : public OffscreenSuite {
    Q_OBJECT
private Q_SLOTS:
    void fullStop_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("letter") << "'x' is not a valid integer value"
                                << "'x' is not a valid integer value.";
        QTest::newRow("digit") << "I/O error 112"
                               << "I/O error 112.";
        QTest::newRow("full stop") << "Done."
                                   << "Done.";
        QTest::newRow("exclamation") << "Roll Statistics First!"
                                     << "Roll Statistics First!";
        QTest::newRow("parenthesis") << "odd (x)"
                                     << "odd (x)";
        QTest::newRow("quote") << "'5 '"
                               << "'5 '";
        QTest::newRow("slash sorts after the full stop") << "a/"
                                                         << "a/.";
        QTest::newRow("non-ASCII letter") << "Ærendil"
                                          << "Ærendil.";
        QTest::newRow("empty") << ""
                               << "";
    }
    void fullStop()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QCOMPARE(reportText(text), shown);
    }

    void guardReportsAndStopsTheHandler()
    {
        FakeDialogs fake;
        bool after = false;
        guarded([&] {
            throw Failure(QStringLiteral("Cannot open file prof.txt"));
            after = true;
        });
        QVERIFY(!after);
        guarded([] { throw std::runtime_error("disk on fire"); });
        guarded([] {});
        QCOMPARE(fake.stopTexts(), (QStringList{"Cannot open file prof.txt.", "disk on fire."}));
        QCOMPARE(fake.stopMessages[0].caption, u"Wyrmholt Character Generator");
    }

    void realStopBox()
    {
        QtDialogs real;
        whenModalOpens<QMessageBox>([](QMessageBox *box) {
            QCOMPARE(box->icon(), QMessageBox::Critical);
            QCOMPARE(box->windowTitle(), u"Wyrmholt Character Generator");
            QCOMPARE(box->text(), u"I/O error 112.");
            QCOMPARE(box->standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
        });
        real.showStopMessage(applicationTitle, QStringLiteral("I/O error 112."));
    }

    // Texts that quote what the user typed or a catalogue held stay as they are.
    void realBoxShowsPlainText_data()
    {
        QTest::addColumn<bool>("stop");
        QTest::addColumn<QString>("text");
        QTest::newRow("bold level") << true << "'<b>7</b>' is not a valid integer value.";
        QTest::newRow("script") << true << "'<script>' is not a valid integer value.";
        QTest::newRow("picture in a price")
            << true << "'<img src=\"/usr/share/icons/x.png\">' is not a valid floating point value.";
        QTest::newRow("entity") << false << "&lt;Roll&gt; &amp; <i>more</i>";
    }
    void realBoxShowsPlainText()
    {
        QFETCH(bool, stop);
        QFETCH(QString, text);
        QtDialogs real;
        whenModalOpens<QMessageBox>([text](QMessageBox *box) {
            QCOMPARE(box->textFormat(), Qt::PlainText);
            QCOMPARE(box->text(), text);
            auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
            QVERIFY(label);
            QCOMPARE(label->textFormat(), Qt::PlainText);
        });
        if (stop)
            real.showStopMessage(applicationTitle, text);
        else
            real.showPlainMessage(applicationTitle, text);
    }

    // The level goes from the edit through the real handler and report to a real box.
    void levelWithMarkupInTheRealBox()
    {
        Program program;
        program.Form1.show();
        QTest::mouseClick(program.Form1.rollbtn, Qt::LeftButton);
        program.Form1.lvledit->setText(QStringLiteral("<b>7</b>"));
        QString shown;
        Qt::TextFormat format = Qt::AutoText;
        whenModalOpens<QMessageBox>([&](QMessageBox *box) {
            shown = box->text();
            format = box->textFormat();
        });
        QTest::mouseClick(program.Form1.hpsbtn, Qt::LeftButton);
        QCOMPARE(shown, integerFailure("<b>7</b>") + u'.');
        QCOMPARE(format, Qt::PlainText);
    }

    void realPlainBox()
    {
        QtDialogs real;
        whenModalOpens<QMessageBox>([](QMessageBox *box) {
            QCOMPARE(box->icon(), QMessageBox::NoIcon);
            QCOMPARE(box->text(), u"Roll Statistics First!");
            QCOMPARE(box->standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
        });
        real.showPlainMessage(applicationTitle, QStringLiteral("Roll Statistics First!"));
    }

    void realSaveDialog()
    {
        QTemporaryDir folder;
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

QTEST_MAIN(FailureReportTest)
#include "FailureReportTest.moc"
