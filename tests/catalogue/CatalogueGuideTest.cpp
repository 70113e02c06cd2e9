#include "catalogue/CatalogueFile.h"
#include "catalogue/EquipmentPurchase.h"
#include "catalogue/NonweaponSelection.h"
#include "catalogue/WeaponSelection.h"

#include "support/CurrentFolder.h"
#include "support/DefaultLocale.h"
#include "support/RuleTestSupport.h"

#include <QtTest>

using namespace wyrmholt;

namespace {

// An example file exactly as the catalogue guide shows it, so that the guide
// and what the program does with its examples cannot part.
QByteArray guideExample(const QString &fileName)
{
    QFile guide(QStringLiteral(WYRMHOLT_CATALOGUE_GUIDE));
    if (!guide.open(QIODevice::ReadOnly))
        qFatal("cannot read the catalogue guide");
    const QString text = QString::fromUtf8(guide.readAll());
    const QString opening = QStringLiteral("<!-- example: %1 -->\n```text\n").arg(fileName);
    const qsizetype start = text.indexOf(opening);
    const qsizetype body = start + opening.size();
    const qsizetype end = start < 0 ? -1 : text.indexOf(QStringLiteral("\n```"), body - 1);
    if (end < 0)
        qFatal("the catalogue guide has no example of %s", qPrintable(fileName));
    return text.sliced(body, end + 1 - body).toUtf8();
}

QStringList exampleLines(const QString &fileName)
{
    return QString::fromUtf8(guideExample(fileName)).split(u'\n', Qt::SkipEmptyParts);
}

} // namespace

class CatalogueGuideTest : public QObject {
    Q_OBJECT
    DefaultLocale m_locale{QLocale::c()};

private Q_SLOTS:
    void proficiencyCosts_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QList<int>>("costs"); // fighter, thief, mage, priest
        QTest::newRow("all classes") << "Animal handling (1a)" << QList<int>{1, 1, 1, 1};
        QTest::newRow("fighters") << "Blacksmithing (2f)" << QList<int>{2, 3, 3, 3};
        QTest::newRow("thieves") << "Disguise (1t)" << QList<int>{2, 1, 2, 2};
        QTest::newRow("mages") << "Spellcraft (1m)" << QList<int>{2, 2, 1, 2};
        QTest::newRow("priests") << "Healing (2p)" << QList<int>{3, 3, 3, 2};
        QTest::newRow("capital letter") << "Étiquette (1A)" << QList<int>{2, 2, 2, 2};
    }
    void proficiencyCosts()
    {
        QFETCH(QString, line);
        QFETCH(QList<int>, costs);
        CurrentTemporaryFolder folder({{QStringLiteral("prof.txt"), guideExample(QStringLiteral("prof.txt"))}});
        QVERIFY(folder.isReady());
        const std::array classes{CharClass::Fighter, CharClass::Thief, CharClass::Mage, CharClass::Priest};
        for (std::size_t i = 0; i < classes.size(); ++i) {
            Character character;
            character.level = QStringLiteral("30"); // slots to spare
            character.charClass = classes[i];
            QStringList catalogue;
            NonweaponSelection::loadCatalogueAndResetSlots(character, catalogue);
            QVERIFY(catalogue.contains(line));
            const int slots = character.nonweaponSlots.toInt();
            NonweaponSelection::take(character, line);
            QCOMPARE(character.nonweaponChosen, QStringList{line});
            QCOMPARE(slots - character.nonweaponSlots.toInt(), costs[int(i)]);
        }
    }

    // The guide's line ends and encodings all give the same entries.
    void proficiencyExampleReadsAlike_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray lf = guideExample(QStringLiteral("prof.txt"));
        QTest::newRow("line feeds") << lf;
        QTest::newRow("carriage returns and line feeds") << QByteArray(lf).replace("\n", "\r\n");
        QTest::newRow("carriage returns") << QByteArray(lf).replace('\n', '\r');
        QTest::newRow("mixed, no end after the last line") << QByteArray(lf).replace("(1t)\n", "(1t)\r\n").chopped(1);
        QTest::newRow("UTF-8 with a byte order mark") << "\xEF\xBB\xBF" + lf;
        QTest::newRow("Latin-1") << QString::fromUtf8(lf).toLatin1();
    }
    void proficiencyExampleReadsAlike()
    {
        QFETCH(QByteArray, bytes);
        QCOMPARE(catalogueLines(bytes), exampleLines(QStringLiteral("prof.txt")));
        QVERIFY(exampleLines(QStringLiteral("prof.txt")).contains(QStringLiteral("Étiquette (1A)")));
    }

    void weaponOrder_data()
    {
        QTest::addColumn<QString>("locale");
        for (const char *name : {"C", "en_US", "de_DE", "sv_SE"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void weaponOrder()
    {
        QFETCH(QString, locale);
        const DefaultLocale language{QLocale(locale)};
        CurrentTemporaryFolder folder({{QStringLiteral("weapon.txt"), guideExample(QStringLiteral("weapon.txt"))}});
        QVERIFY(folder.isReady());
        Character character;
        QStringList catalogue;
        WeaponSelection::loadCatalogueAndResetSlots(character, catalogue);
        QCOMPARE(catalogue, (QStringList{"Battle axe", "crossbow", "dagger", "Long sword", "Short bow"}));
    }

    void equipmentPrices_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("moneyAfter"); // from 100 gold pieces
        QTest::addColumn<QString>("failure");
        QTest::newRow("whole") << "Backpack (2)"
                               << "98"
                               << "";
        QTest::newRow("hundredth") << "Candle (0.01)"
                                   << "99.99"
                                   << "";
        QTest::newRow("text after the price") << "Holy water (25) (vial)"
                                              << "75"
                                              << "";
        QTest::newRow("comma in the name") << "Rope, 50 feet (1)"
                                           << "99"
                                           << "";
        QTest::newRow("unit") << "Tinderbox (8 sp)"
                              << "100" << decimalFailure("8 sp");
        QTest::newRow("below zero") << "Lucky charm (-5)"
                                    << "100"
                                    << "";
    }
    void equipmentPrices()
    {
        QFETCH(QString, line);
        QFETCH(QString, moneyAfter);
        QFETCH(QString, failure);
        QVERIFY(exampleLines(QStringLiteral("equip.txt")).contains(line));
        Character character;
        character.money = QStringLiteral("100");
        const std::optional<QString> reported = failureOf([&] { EquipmentPurchase::buy(character, line); });
        QCOMPARE(reported.has_value(), !failure.isEmpty());
        QCOMPARE(reported.value_or(QString()), failure);
        QCOMPARE(character.money, moneyAfter);
        QCOMPARE(character.equipmentChosen.contains(line), moneyAfter != u"100");
    }

    // Every line of each example is one that a row above checks.
    void examplesAreCheckedWhole()
    {
        QCOMPARE(exampleLines(QStringLiteral("prof.txt")).size(), 6);
        QCOMPARE(exampleLines(QStringLiteral("weapon.txt")).size(), 5);
        QCOMPARE(exampleLines(QStringLiteral("equip.txt")).size(), 6);
    }
};

QTEST_GUILESS_MAIN(CatalogueGuideTest)
#include "CatalogueGuideTest.moc"
