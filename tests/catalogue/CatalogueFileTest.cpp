#include "catalogue/CatalogueFile.h"

#include "support/CurrentFolder.h"
#include "support/RuleTestSupport.h"

#include <QtTest>
#include <sys/stat.h>
#include <unistd.h>

using namespace wyrmholt;

class CatalogueFileTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void lines_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lines");
        const auto bytes = [](const char *text, qsizetype size) { return QByteArray(text, size); };
        QTest::newRow("empty file") << QByteArray() << QStringList();
        QTest::newRow("no final line end") << QByteArray("a\nb") << QStringList{"a", "b"};
        QTest::newRow("final line end adds nothing") << QByteArray("a\nb\n") << QStringList{"a", "b"};
        QTest::newRow("lone line end is one empty line") << QByteArray("\n") << QStringList{""};
        QTest::newRow("empty lines kept") << QByteArray("a\n\n\nb") << QStringList{"a", "", "", "b"};
        QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << QStringList{"a", "b"};
        QTest::newRow("lone CR") << QByteArray("a\rb\r") << QStringList{"a", "b"};
        QTest::newRow("LF CR is two line ends") << QByteArray("a\n\rb") << QStringList{"a", "", "b"};
        QTest::newRow("CR CR LF is two line ends") << QByteArray("a\r\r\nb") << QStringList{"a", "", "b"};
        QTest::newRow("spaces and tabs kept") << QByteArray(" a \n\tb\t\n  ") << QStringList{" a ", "\tb\t", "  "};
        QTest::newRow("lines differing in trailing spaces")
            << QByteArray("Dagger\nDagger ") << QStringList{"Dagger", "Dagger "};
        QTest::newRow("zero byte ends the text") << bytes("ab\0cd\nef", 8) << QStringList{"ab"};
        QTest::newRow("zero byte after a line end") << bytes("ab\n\0cd", 6) << QStringList{"ab"};
        QTest::newRow("zero byte first") << bytes("\0ab", 3) << QStringList();
        QTest::newRow("UTF-8") << QByteArray("Caf\xc3\xa9\n\xe2\x82\xac") << QStringList{"Café", "€"};
        QTest::newRow("invalid UTF-8 is Latin-1") << QByteArray("Caf\xe9\n\xa3") << QStringList{"Café", "£"};
        QTest::newRow("one bad byte makes the whole file Latin-1")
            << QByteArray("\xc3\xa9\n\xe9") << QStringList{"Ã©", "é"};
        QTest::newRow("bytes after the zero byte do not decide the encoding")
            << bytes("\xc3\xa9\0\xe9", 4) << QStringList{"é"};
        QTest::newRow("truncated UTF-8 sequence at the end") << QByteArray("ab\xc3") << QStringList{"abÃ"};
        QTest::newRow("encoded surrogate is not UTF-8") << QByteArray("\xed\xa0\x80") << QStringList{"í\u00a0\u0080"};
        QTest::newRow("byte order mark dropped") << QByteArray("\xef\xbb\xbfRiding (1a)") << QStringList{"Riding (1a)"};
        QTest::newRow("only the leading byte order mark dropped") << QByteArray("\xef\xbb\xbf\xef\xbb\xbf"
                                                                                "a\n\xef\xbb\xbf"
                                                                                "b\xef\xbb\xbf")
                                                                  << QStringList{u"\ufeffa"_qs, u"\ufeffb\ufeff"_qs};
        QTest::newRow("byte order mark of a Latin-1 file is text") << QByteArray("\xef\xbb\xbf"
                                                                                 "a\xe9")
                                                                   << QStringList{u"\u00ef\u00bb\u00bf"
                                                                                  "a\u00e9"_qs};
        QTest::newRow("line ends at every place of four")
            << QByteArray("abcdefgh\r\nabc\rabcd\nabcde\r\r\nabcdef\nab\r\nabcdefg")
            << QStringList{"abcdefgh", "abc", "abcd", "abcde", "", "abcdef", "ab", "abcdefg"};
        QTest::newRow("UTF-8 lines of every length")
            << QByteArray("\xc3\xa9\n\xc3\xa9\xc3\xa9\xe2\x82\xac\r\n\xf0\x9f\x97\xa1x\r")
            << QStringList{u"é"_qs, u"éé€"_qs, u"\U0001f5e1x"_qs};
    }
    void lines()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lines);
        const QStringList read = catalogueLines(bytes);
        QCOMPARE(read, lines);
        // Each text ends in a zero unit, as every QString's does for the
        // functions that take its data as a C string.
        for (const QString &line : read)
            QCOMPARE(line.constData()[line.size()], QChar(u'\0'));
    }

    void loadsFromCurrentFolder()
    {
        const CurrentTemporaryFolder folder{{"prof.txt", "Riding (1a)\r\nSwimming (1a)\n"}};
        QVERIFY(folder.isReady());
        QCOMPARE(loadCatalogue("prof.txt"), (QStringList{"Riding (1a)", "Swimming (1a)"}));

        QVERIFY(folder.write("prof.txt", "Cooking (1a)"));
        QCOMPARE(loadCatalogue("prof.txt"), QStringList{"Cooking (1a)"});
    }

    // Anything but a regular file fails at once, unread: a pipe without a
    // writer would wait for one, /dev/zero would fill the memory.
    void cannotOpen_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("missing") << "missing";
        QTest::newRow("a folder") << "folder";
        QTest::newRow("a pipe") << "pipe";
        QTest::newRow("an endless device through a link") << "/dev/zero";
        QTest::newRow("an empty device through a link") << "/dev/null";
        // A regular file of size 0 whose first read fails with EIO.
        QTest::newRow("a file whose read fails, through a link") << "/proc/self/mem";
    }
    void cannotOpen()
    {
        QFETCH(QString, kind);
        const CurrentTemporaryFolder folder;
        QVERIFY(folder.isReady());
        const QByteArray name = QByteArrayLiteral("prof.txt");
        if (kind == u"folder")
            QVERIFY(QDir().mkdir(QString::fromLatin1(name)));
        else if (kind == u"pipe")
            QCOMPARE(::mkfifo(name.constData(), 0600), 0);
        else if (kind.startsWith(u'/'))
            QCOMPARE(::symlink(QFile::encodeName(kind).constData(), name.constData()), 0);
        QCOMPARE(failureOf([] { loadCatalogue("prof.txt"); }), "Cannot open file prof.txt");
    }

    // A file larger than 64 MiB fails before any of it is read; one of 64 MiB
    // loads. The files are sparse: a first line, then zero bytes.
    void sizeLimit_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("loads");
        const qint64 limit = qint64(64) << 20;
        QTest::newRow("64 MiB") << limit << true;
        QTest::newRow("one byte more") << limit + 1 << false;
    }
    void sizeLimit()
    {
        QFETCH(qint64, size);
        QFETCH(bool, loads);
        const CurrentTemporaryFolder folder{{"prof.txt", "Riding (1a)\n"}};
        QVERIFY(folder.isReady());
        QCOMPARE(::truncate("prof.txt", off_t(size)), 0);
        if (loads)
            QCOMPARE(loadCatalogue("prof.txt"), QStringList{"Riding (1a)"});
        else
            QCOMPARE(failureOf([] { loadCatalogue("prof.txt"); }), "Cannot open file prof.txt");
    }

    // More than 1,000,000 lines fail as a file too large does, counted by the
    // line ends the lines are split at: CR, LF, CR LF; LF CR is two; a final
    // line end adds no line; nothing after a zero byte counts.
    void lineLimit_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<qsizetype>("lines");
        const qsizetype limit = 1'000'000;
        QTest::newRow("1,000,000 empty lines") << QByteArray(limit, '\n') << limit;
        QTest::newRow("1,000,001 empty lines") << QByteArray(limit + 1, '\n') << qsizetype(-1);
        QTest::newRow("CR LF ends count once") << QByteArrayLiteral("\r\n").repeated(limit) << limit;
        QTest::newRow("CR ends") << QByteArray(limit + 1, '\r') << qsizetype(-1);
        QTest::newRow("LF CR is two ends") << QByteArrayLiteral("x\n\r").repeated(limit / 2) << limit;
        QTest::newRow("LF CR, one more") << QByteArrayLiteral("x\n\r").repeated(limit / 2) + 'x' << qsizetype(-1);
        QTest::newRow("last line without an end") << QByteArray(limit - 1, '\n') + 'x' << limit;
        QTest::newRow("lines after a zero byte do not count")
            << QByteArray(limit, '\n') + '\0' + QByteArray(10, '\n') << limit;
    }
    void lineLimit()
    {
        QFETCH(QByteArray, content);
        QFETCH(qsizetype, lines);
        const CurrentTemporaryFolder folder{{"prof.txt", content}};
        QVERIFY(folder.isReady());
        if (lines >= 0)
            QCOMPARE(loadCatalogue("prof.txt").size(), lines);
        else
            QCOMPARE(failureOf([] { loadCatalogue("prof.txt"); }), "Cannot open file prof.txt");
    }

    void longNameIsCutInTheFailure()
    {
        const CurrentTemporaryFolder folder;
        QVERIFY(folder.isReady());
        const QString name = QString(199, u'n') + QStringLiteral(".txt");
        QCOMPARE(failureOf([&] { loadCatalogue(name); }),
                 QStringLiteral("Cannot open file %1\u2026").arg(name.first(200)));
    }
};

QTEST_GUILESS_MAIN(CatalogueFileTest)
#include "CatalogueFileTest.moc"
