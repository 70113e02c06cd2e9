#include "ui/startup/ArgumentText.h"

#include <QtTest>

using namespace wyrmholt::ui;

// The command line's words as text that gives their bytes back.
class ArgumentTextTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Valid UTF-8 reads as its characters; every other byte is kept on its
    // own, and the bytes come back exactly either way.
    void bytesComeBack_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        const auto kept = [](std::initializer_list<char16_t> units) {
            QString text;
            for (const char16_t unit : units)
                text += QChar(unit);
            return text;
        };
        QTest::newRow("ASCII") << QByteArray("party/character-1.htm") << QStringLiteral("party/character-1.htm");
        QTest::newRow("UTF-8 of two, three and four bytes")
            << QByteArray("\xc3\xa9\xe2\x82\xac\xf0\x9f\x90\x89") << QStringLiteral("é€\U0001F409");
        QTest::newRow("Latin-1") << QByteArray("bad\xff\xfename") << "bad" + kept({0xDCFF, 0xDCFE}) + "name";
        QTest::newRow("a lead byte cut short") << QByteArray("a\xe2\x82") << "a" + kept({0xDCE2, 0xDC82});
        QTest::newRow("a lone continuation byte") << QByteArray("\x80x") << kept({0xDC80}) + "x";
        QTest::newRow("an overlong slash") << QByteArray("\xc0\xaf") << kept({0xDCC0, 0xDCAF});
        QTest::newRow("an encoded surrogate") << QByteArray("\xed\xa0\x80") << kept({0xDCED, 0xDCA0, 0xDC80});
        QTest::newRow("past U+10FFFF") << QByteArray("\xf4\x90\x80\x80") << kept({0xDCF4, 0xDC90, 0xDC80, 0xDC80});
        QTest::newRow("the replacement character itself") << QByteArray("\xef\xbf\xbd") << QStringLiteral("\uFFFD");
        QTest::newRow("a kept byte after a character of four bytes")
            << QByteArray("\xf0\x9f\x90\x89\xff") << QStringLiteral("\U0001F409") + kept({0xDCFF});
    }
    void bytesComeBack()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(argumentText(bytes), text);
        QCOMPARE(argumentBytes(text), bytes);
    }
};

QTEST_GUILESS_MAIN(ArgumentTextTest)
#include "ArgumentTextTest.moc"
