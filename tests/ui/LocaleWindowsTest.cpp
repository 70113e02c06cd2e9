#include "ui/startup/Program.h"

#include "support/DefaultLocale.h"
#include "support/FileContents.h"
#include "support/ProgramSuite.h"
#include "support/RuleTestSupport.h"
#include "support/WindowTestSupport.h"

#include <QtTest>

using namespace wyrmholt::ui;
using namespace windowtest;

// What the user's locale changes, through the real windows: the decimal
// separator money is written and prices are read with, and the order of the
// weapon catalogue. Each row starts the program in its locale.
class LocaleWindowsTest : public ProgramSuite {
    Q_OBJECT
public:
    LocaleWindowsTest()
        : ProgramSuite({{"weapon.txt", "Zither\nÄxt\nÅra\nAxe\nbow\nOboe\nÖl\n"},
                        {"equip.txt", "Candle (0.5)\nTorch (1,5)\nRope (2)\n"}})
    {}

private:
    TForm1 &main() { return program->Form1; }

    void buy(const QString &line)
    {
        selectLine(program->Form5.eqlist1, line);
        click(program->Form5.SpeedButton1);
    }

private Q_SLOTS:
    void money_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("afterCandle");
        QTest::addColumn<QString>("afterTorch");
        QTest::addColumn<QStringList>("failures");
        QTest::newRow("C") << "C"
                           << "49.5"
                           << "49.5" << QStringList{decimalFailure("1,5") + u'.'};
        QTest::newRow("de_DE") << "de_DE"
                               << "49,5"
                               << "48" << QStringList();
        QTest::newRow("sv_SE") << "sv_SE"
                               << "49,5"
                               << "48" << QStringList();
    }
    // A thief's first purse is always 50: the generator starts alike on every run.
    void money()
    {
        QFETCH(QString, locale);
        QFETCH(QString, afterCandle);
        QFETCH(QString, afterTorch);
        QFETCH(QStringList, failures);
        DefaultLocale inForce{QLocale(locale)};
        restartProgram();
        click(main().thiefrb);
        openWindow(&program->Form5, main().SpeedButton3);
        QCOMPARE(program->Form5.moneylab->text(), u"50");

        buy(QStringLiteral("Candle (0.5)"));
        QCOMPARE(program->Form5.moneylab->text(), afterCandle);
        buy(QStringLiteral("Torch (1,5)"));
        QCOMPARE(program->Form5.moneylab->text(), afterTorch);
        QCOMPARE(fake->stopTexts(), failures);

        click(program->Form5.SpeedButton3);
        fake->saveAnswers = {folder->filePath(QStringLiteral("money.htm"))};
        click(main().btnSave);
        QVERIFY(fileBytes(folder->filePath(QStringLiteral("money.htm")))
                    .contains("\r\nMoney: " + afterTorch.toUtf8() + " GP\r\n"));
    }

    void weaponOrder_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QStringList>("order");
        // Without a language, letters sort by their code, case aside.
        QTest::newRow("C") << "C" << QStringList{"Axe", "bow", "Oboe", "Zither", "Äxt", "Åra", "Öl"};
        QTest::newRow("de_DE") << "de_DE" << QStringList{"Åra", "Axe", "Äxt", "bow", "Oboe", "Öl", "Zither"};
        QTest::newRow("sv_SE") << "sv_SE" << QStringList{"Axe", "bow", "Oboe", "Zither", "Åra", "Äxt", "Öl"};
    }
    void weaponOrder()
    {
        QFETCH(QString, locale);
        QFETCH(QStringList, order);
        DefaultLocale inForce{QLocale(locale)};
        restartProgram();
        openWindow(&program->Form4, main().SpeedButton2);
        QCOMPARE(shownLines(program->Form4.weaplist1), order);
    }
};

QTEST_MAIN(LocaleWindowsTest)
#include "LocaleWindowsTest.moc"
