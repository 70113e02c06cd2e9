#include "rules/IntegerText.h"

#include "support/RuleTestSupport.h"

#include <QtTest>

using namespace wyrmholt;

class IntegerTextTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void reads_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("expected");
        QTest::newRow("plain") << "5" << 5;
        QTest::newRow("leading spaces") << "   5" << 5;
        QTest::newRow("plus sign") << "+5" << 5;
        QTest::newRow("leading zeros") << "01" << 1;
        QTest::newRow("minus") << "-3" << -3;
        QTest::newRow("minus zero") << "-0" << 0;
        QTest::newRow("largest") << "2147483647" << 2147483647;
        QTest::newRow("smallest") << "-2147483648" << int(-2147483647 - 1);
        QTest::newRow("many leading zeros") << "000000000000000042" << 42;
        QTest::newRow("hex upper") << "$A" << 10;
        QTest::newRow("hex lower") << "$a" << 10;
        QTest::newRow("hex mixed") << "$1fF" << 0x1ff;
        QTest::newRow("hex all ones is minus one") << "$FFFFFFFF" << -1;
        QTest::newRow("hex sign bit") << "$80000000" << int(-2147483647 - 1);
        QTest::newRow("hex leading zeros beyond 8 digits") << "$000000001" << 1;
        QTest::newRow("hex after spaces") << "  $10" << 16;
    }
    void reads()
    {
        QFETCH(QString, text);
        QFETCH(int, expected);
        QCOMPARE(readInteger(text), expected);
    }

    void fails_data()
    {
        QTest::addColumn<QString>("text");
        const char *const texts[] = {"", " ", "   ", "+", "-", "$", "5 ", " 5 ", "2147483648", "-2147483649",
                                     "99999999999999999999", "$100000000", "0x10", "x10", "1.0", "1e3",
                                     "--1", "+-1", "-$A", "$-1", "$G", "5a", "\t5", "１"};
        for (const char *text : texts)
            QTest::newRow(qPrintable(QStringLiteral("'%1'").arg(QString::fromUtf8(text)))) << QString::fromUtf8(text);
    }
    void fails()
    {
        QFETCH(QString, text);
        QCOMPARE(failureOf([&] { readInteger(text); }), QStringLiteral("'%1' is not a valid integer value").arg(text));
    }
};

QTEST_GUILESS_MAIN(IntegerTextTest)
#include "IntegerTextTest.moc"
