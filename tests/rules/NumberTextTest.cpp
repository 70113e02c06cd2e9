#include "rules/NumberText.h"

#include "support/DefaultLocale.h"
#include "support/RuleTestSupport.h"

#include <QtTest>
#include <limits>

using namespace wyrmholt;

namespace {

// A column of texts with one row for each, named by the text in quotes.
template <std::size_t count>
void addTextRows(const char *const (&texts)[count])
{
    QTest::addColumn<QString>("text");
    for (const char *text : texts)
        QTest::newRow(qPrintable(QStringLiteral("'%1'").arg(QString::fromUtf8(text)))) << QString::fromUtf8(text);
}

} // namespace

class NumberTextTest : public QObject {
    Q_OBJECT
    DefaultLocale m_locale{QLocale::c()};

private Q_SLOTS:
    void readsInteger_data()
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
    void readsInteger()
    {
        QFETCH(QString, text);
        QFETCH(int, expected);
        QCOMPARE(readInteger(text), expected);
    }

    void rejectsInteger_data()
    {
        const char *const texts[] = {"",
                                     " ",
                                     "   ",
                                     "+",
                                     "-",
                                     "$",
                                     "5 ",
                                     " 5 ",
                                     "2147483648",
                                     "-2147483649",
                                     "99999999999999999999",
                                     "$100000000",
                                     "0x10",
                                     "x10",
                                     "1.0",
                                     "1e3",
                                     "--1",
                                     "+-1",
                                     "-$A",
                                     "$-1",
                                     "$G",
                                     "5a",
                                     "\t5",
                                     "１"};
        addTextRows(texts);
    }
    void rejectsInteger()
    {
        QFETCH(QString, text);
        QCOMPARE(failureOf([&] { readInteger(text); }), integerFailure(text));
    }

    // A failure quotes at most 200 characters of the text, then "…"; a
    // character made of two code units is never split. The table holds the
    // quoting of the support's failure texts to what it should be, and they
    // hold the program to it.
    void longTextIsCutInTheFailure_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("quoted");
        const QString twoHundred = QString(199, u'x') + u'7';
        const QString clef = QStringLiteral("\U0001D11E");
        QTest::newRow("200 characters stay whole") << twoHundred << twoHundred;
        QTest::newRow("201 characters") << twoHundred + u'y' << twoHundred + u'\u2026';
        QTest::newRow("10 MB") << twoHundred + QString(10'000'000, u'z') << twoHundred + u'\u2026';
        QTest::newRow("pair at the 200th character")
            << QString(199, u'x') + clef + u'y' << QString(199, u'x') + clef + u'\u2026';
        QTest::newRow("200 pairs stay whole") << clef.repeated(200) << clef.repeated(200);
    }
    void longTextIsCutInTheFailure()
    {
        QFETCH(QString, text);
        QFETCH(QString, quoted);
        QCOMPARE(quotedText(text), quoted);
        QCOMPARE(failureOf([&] { readInteger(text); }), integerFailure(text));
        QCOMPARE(failureOf([&] { readDecimal(text); }), decimalFailure(text));
    }

    void readsDecimal_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("whole") << "150" << 150.0;
        QTest::newRow("leading zeros") << "0000" << 0.0;
        QTest::newRow("fraction") << "99.5" << 99.5;
        QTest::newRow("spaces around") << "  2.5  " << 2.5;
        QTest::newRow("plus") << "+3" << 3.0;
        QTest::newRow("minus") << "-0.25" << -0.25;
        QTest::newRow("separator last") << "5." << 5.0;
        QTest::newRow("separator first") << ".5" << 0.5;
        QTest::newRow("sign and separator first") << "-.5" << -0.5;
        QTest::newRow("exponent") << "1E2" << 100.0;
        QTest::newRow("small e") << "1e2" << 100.0;
        QTest::newRow("exponent plus") << "1.5E+3" << 1500.0;
        QTest::newRow("exponent minus") << "25e-2" << 0.25;
        QTest::newRow("exponent after separator") << "5.E1" << 50.0;
        QTest::newRow("zero with a huge exponent") << "0E999999" << 0.0;
        QTest::newRow("subnormal") << "5E-324" << std::numeric_limits<double>::denorm_min();
        QTest::newRow("largest") << "1.7976931348623157E308" << std::numeric_limits<double>::max();
        QTest::newRow("many digits round correctly") << "0.1000000000000000055511151231257827" << 0.1;
    }
    void readsDecimal()
    {
        QFETCH(QString, text);
        QFETCH(double, value);
        QCOMPARE(readDecimal(text), value);
    }

    void rejectsDecimal_data()
    {
        const char *const texts[] = {"",    " ",   ".",      "+",     "-",      "+.",    "E5",  ".E5",
                                     "5E",  "5E+", "5E-",    "1.2.3", "1..2",   "5 gp",  "5,5", "1 000",
                                     "+-5", "- 5", "5-",     "1E2.5", "1E2E3",  "\t5",   "5\t", "0x10",
                                     "inf", "nan", "\uff15", "1E999", "-1E999", "1E-999"};
        addTextRows(texts);
    }
    void rejectsDecimal()
    {
        QFETCH(QString, text);
        QCOMPARE(failureOf([&] { readDecimal(text); }), decimalFailure(text));
    }

    void writesDecimal_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("150 - 2") << 150.0 - 2 << "148";
        QTest::newRow("100 - 0.5") << 100 - 0.5 << "99.5";
        QTest::newRow("binary noise rounded away") << 0.1 + 0.2 << "0.3";
        QTest::newRow("1 - 0.7") << 1 - 0.7 << "0.3";
        QTest::newRow("zero") << 0.0 << "0";
        QTest::newRow("negative zero") << -0.0 << "0";
        QTest::newRow("negative") << -2.5 << "-2.5";
        QTest::newRow("whole with zeros") << 100.0 << "100";
        QTest::newRow("third") << 1.0 / 3 << "0.333333333333333";
        QTest::newRow("two thirds rounds up") << 2.0 / 3 << "0.666666666666667";
        QTest::newRow("smallest fixed") << 0.0001 << "0.0001";
        QTest::newRow("rounds up into fixed") << 0.00009999999999999999 << "0.0001";
        QTest::newRow("small fixed") << 0.00012345 << "0.00012345";
        QTest::newRow("just below fixed") << 0.000099999 << "9.9999E-5";
        QTest::newRow("exponent form") << 0.00001 << "1E-5";
        QTest::newRow("negative exponent form") << -1.5e-7 << "-1.5E-7";
        QTest::newRow("largest fixed") << 999999999999999.0 << "999999999999999";
        QTest::newRow("fifteen digits with fraction") << 12345678901234.5 << "12345678901234.5";
        QTest::newRow("rounds up out of fixed") << 999999999999999.9 << "1E15";
        QTest::newRow("1E15") << 1e15 << "1E15";
        QTest::newRow("1.5E15") << 1.5e15 << "1.5E15";
        QTest::newRow("rounded mantissa") << 123456789012345678.0 << "1.23456789012346E17";
        QTest::newRow("three-digit exponent") << 1e300 << "1E300";
        QTest::newRow("subnormal") << std::numeric_limits<double>::denorm_min() << "4.94065645841247E-324";
    }
    void writesDecimal()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(writeDecimal(value), text);
    }

    void commaLocale_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("written");
        QTest::newRow("comma") << "99,5" << 99.5 << "99,5";
        QTest::newRow("dot accepted too") << "0.25" << 0.25 << "0,25";
        QTest::newRow("comma with exponent") << "1,5E15" << 1.5e15 << "1,5E15";
        QTest::newRow("whole") << "148" << 148.0 << "148";
    }
    void commaLocale()
    {
        QFETCH(QString, text);
        QFETCH(double, value);
        QFETCH(QString, written);
        DefaultLocale german(QLocale(QLocale::German, QLocale::Germany));
        QCOMPARE(readDecimal(text), value);
        QCOMPARE(writeDecimal(value), written);
        QCOMPARE(readDecimal(written), value);
    }

    void commaLocaleRejectsTwoSeparators()
    {
        DefaultLocale german(QLocale(QLocale::German, QLocale::Germany));
        for (const QString text : {"1,5,0", "1,5.0", "1.000,5"})
            QCOMPARE(failureOf([&] { readDecimal(text); }), decimalFailure(text));
    }
};

QTEST_GUILESS_MAIN(NumberTextTest)
#include "NumberTextTest.moc"
