#include "rules/NumberText.h"

#include "support/DefaultLocale.h"
#include "support/RuleTestSupport.h"

#include <QtTest>

using namespace wyrmholt;

namespace wyrmholt {

// A value as a failed comparison shows it: the digits and the power of ten of
// the first.
char *toString(const Decimal &value)
{
    const std::string text = (value.isNegative() ? "-" : "") + value.significantDigits() + " first at 10^"
        + std::to_string(value.leadingExponent());
    return qstrdup(text.c_str());
}

} // namespace wyrmholt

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

    // Read exactly: the value is the digits times a power of ten.
    void readsDecimal_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Decimal>("value");
        QTest::newRow("whole") << "150" << Decimal(false, "150", 0);
        QTest::newRow("leading zeros") << "0000" << Decimal();
        QTest::newRow("minus zero") << "-0.0" << Decimal();
        QTest::newRow("fraction") << "99.5" << Decimal(false, "995", -1);
        QTest::newRow("tenths stay tenths") << "9.9" << Decimal(false, "99", -1);
        QTest::newRow("spaces around") << "  2.5  " << Decimal(false, "25", -1);
        QTest::newRow("plus") << "+3" << Decimal(false, "3", 0);
        QTest::newRow("minus") << "-0.25" << Decimal(true, "25", -2);
        QTest::newRow("separator last") << "5." << Decimal(false, "5", 0);
        QTest::newRow("separator first") << ".5" << Decimal(false, "5", -1);
        QTest::newRow("sign and separator first") << "-.5" << Decimal(true, "5", -1);
        QTest::newRow("exponent") << "1E2" << Decimal(false, "1", 2);
        QTest::newRow("small e") << "1e2" << Decimal(false, "100", 0);
        QTest::newRow("exponent plus") << "1.5E+3" << Decimal(false, "1500", 0);
        QTest::newRow("exponent minus") << "25e-2" << Decimal(false, "25", -2);
        QTest::newRow("exponent after separator") << "5.E1" << Decimal(false, "50", 0);
        QTest::newRow("zero with a huge exponent") << "0E999999" << Decimal();
        QTest::newRow("zero with an exponent beyond 64 bits") << "0.0E-99999999999999999999999" << Decimal();
        QTest::newRow("subnormal") << "5E-324" << Decimal(false, "5", -324);
        QTest::newRow("largest") << "1.7976931348623157E308" << Decimal(false, "17976931348623157", 292);
        QTest::newRow("many digits stay")
            << "0.1000000000000000055511151231257827" << Decimal(false, "1000000000000000055511151231257827", -34);
        QTest::newRow("digits bring the exponent back")
            << QStringLiteral("0.") + QString(1000, u'0') + QStringLiteral("1E1003") << Decimal(false, "1", 2);
    }
    void readsDecimal()
    {
        QFETCH(QString, text);
        QFETCH(Decimal, value);
        QCOMPARE(readDecimal(text), value);
    }

    void rejectsDecimal_data()
    {
        const char *const texts[] = {"",      " ",      ".",
                                     "+",     "-",      "+.",
                                     "E5",    ".E5",    "5E",
                                     "5E+",   "5E-",    "1.2.3",
                                     "1..2",  "5 gp",   "5,5",
                                     "1 000", "+-5",    "- 5",
                                     "5-",    "1E2.5",  "1E2E3",
                                     "\t5",   "5\t",    "0x10",
                                     "inf",   "nan",    "\uff15",
                                     "1E999", "-1E999", "1E-999",
                                     "1E400", "2E-324", "1E99999999999999999999"};
        addTextRows(texts);
    }
    void rejectsDecimal()
    {
        QFETCH(QString, text);
        QCOMPARE(failureOf([&] { readDecimal(text); }), decimalFailure(text));
    }

    // What the reading gives, written: rounded once to 15 significant digits.
    void writesDecimal_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("written");
        QTest::newRow("whole") << "148"
                               << "148";
        QTest::newRow("fraction") << "99.5"
                                  << "99.5";
        QTest::newRow("zero") << "0"
                              << "0";
        QTest::newRow("negative zero") << "-0"
                                       << "0";
        QTest::newRow("negative") << "-2.5"
                                  << "-2.5";
        QTest::newRow("whole with zeros") << "1E2"
                                          << "100";
        QTest::newRow("third") << "0.33333333333333331483"
                               << "0.333333333333333";
        QTest::newRow("two thirds rounds up") << "0.66666666666666663"
                                              << "0.666666666666667";
        QTest::newRow("a half rounds away from zero") << "0.1234567890123445"
                                                      << "0.123456789012345";
        QTest::newRow("a negative half too") << "-0.1234567890123445"
                                             << "-0.123456789012345";
        QTest::newRow("a whole half too") << "1234567890123445"
                                          << "1.23456789012345E15";
        QTest::newRow("below a half rounds down") << "0.12345678901234449999"
                                                  << "0.123456789012344";
        QTest::newRow("smallest fixed") << "0.0001"
                                        << "0.0001";
        QTest::newRow("rounds up into fixed") << "0.00009999999999999999"
                                              << "0.0001";
        QTest::newRow("small fixed") << "0.00012345"
                                     << "0.00012345";
        QTest::newRow("just below fixed") << "0.000099999"
                                          << "9.9999E-5";
        QTest::newRow("exponent form") << "0.00001"
                                       << "1E-5";
        QTest::newRow("negative exponent form") << "-1.5e-7"
                                                << "-1.5E-7";
        QTest::newRow("largest fixed") << "999999999999999"
                                       << "999999999999999";
        QTest::newRow("fifteen digits with fraction") << "12345678901234.5"
                                                      << "12345678901234.5";
        QTest::newRow("rounds up out of fixed") << "999999999999999.9"
                                                << "1E15";
        QTest::newRow("1E15") << "1000000000000000"
                              << "1E15";
        QTest::newRow("1.5E15") << "1.5e15"
                                << "1.5E15";
        QTest::newRow("rounded mantissa") << "123456789012345678"
                                          << "1.23456789012346E17";
        QTest::newRow("three-digit exponent") << "1e300"
                                              << "1E300";
        QTest::newRow("subnormal") << "4.9406564584124654E-324"
                                   << "4.94065645841247E-324";
    }
    void writesDecimal()
    {
        QFETCH(QString, text);
        QFETCH(QString, written);
        QCOMPARE(writeDecimal(readDecimal(text)), written);
    }

    // The separator follows the default locale, whichever was set before.
    void localeTable_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<Decimal>("value");
        QTest::addColumn<QString>("written");
        const QLocale german(QLocale::German, QLocale::Germany);
        const QLocale american(QLocale::English, QLocale::UnitedStates);
        QTest::newRow("de_DE comma") << german << "99,5" << Decimal(false, "995", -1) << "99,5";
        QTest::newRow("de_DE dot accepted too") << german << "0.25" << Decimal(false, "25", -2) << "0,25";
        QTest::newRow("de_DE comma with exponent") << german << "1,5E15" << Decimal(false, "15", 14) << "1,5E15";
        QTest::newRow("de_DE whole") << german << "148" << Decimal(false, "148", 0) << "148";
        QTest::newRow("en_US after de_DE") << american << "99.5" << Decimal(false, "995", -1) << "99.5";
        QTest::newRow("de_DE again") << german << "0,1" << Decimal(false, "1", -1) << "0,1";
        QTest::newRow("C") << QLocale::c() << "2.5E-7" << Decimal(false, "25", -8) << "2.5E-7";
    }
    void localeTable()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, text);
        QFETCH(Decimal, value);
        QFETCH(QString, written);
        DefaultLocale chosen(locale);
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
