#include "ui/FailureReport.h"
#include "rules/Failure.h"

#include "support/FakeDialogs.h"
#include "support/Offscreen.h"

#include <QtTest>

using namespace wyrmholt;
using namespace wyrmholt::ui;

// The report's text and its guard; the real boxes it ends in are the dialogs
// suite's.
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
};

QTEST_MAIN(FailureReportTest)
#include "FailureReportTest.moc"
