#include "sheet/SheetWriter.h"
#include "ui/startup/Program.h"

#include "support/FileContents.h"
#include "support/ProgramSuite.h"
#include "support/RuleTestSupport.h"
#include "support/WindowTestSupport.h"

#include <QtTest>

using namespace wyrmholt;
using namespace wyrmholt::ui;
using namespace windowtest;

namespace {

// Selects each line in turn and presses ">>" for it.
void takeLines(ListBox *catalogue, QWidget *take, const QStringList &lines)
{
    for (const QString &line : lines) {
        selectLine(catalogue, line);
        QTest::mouseClick(take, Qt::LeftButton);
    }
}

} // namespace

class SelectionWindowsTest : public ProgramSuite {
    Q_OBJECT
public:
    SelectionWindowsTest()
        : ProgramSuite({{"prof.txt",
                         "Riding (1a)\nSwordsmithing (2f)\nPicking Locks (1t)\nSpellcraft (2m)\n"
                         "Healing (2p)\nEtiquette (1a)\n"},
                        {"weapon.txt", "spear\nLong Sword\ndagger\nAxe\nbow\n"},
                        {"equip.txt", "Rope (10)\nLantern (20)\nCloak (30)\nMule (40)\nCandle (0.5)\n\n"}})
    {}

private:
    TForm1 &main() { return program->Form1; }
    TForm3 &form3() { return program->Form3; }
    TForm4 &form4() { return program->Form4; }
    TForm5 &form5() { return program->Form5; }

private Q_SLOTS:
    void windows_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QSize>("client");
        QTest::newRow("Form3") << "Form3"
                               << "Nonweapon Profiencies" << QSize(312, 164);
        QTest::newRow("Form4") << "Form4"
                               << "Weapon Profiencies" << QSize(377, 202);
        QTest::newRow("Form5") << "Form5"
                               << "Equpment" << QSize(489, 242);
        QTest::newRow("Form2") << "Form2"
                               << "About Wyrmholt Character Generator" << QSize(253, 111);
    }
    void windows()
    {
        QFETCH(QString, window);
        QFETCH(QString, caption);
        QFETCH(QSize, client);
        QWidget *w = windowNamed(window);
        QCOMPARE(w->windowTitle(), caption);
        QCOMPARE(w->size(), client);
        QCOMPARE(w->minimumSize(), w->maximumSize());
        QVERIFY(!(w->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QVERIFY(!w->isVisible());
        QVERIFY(w->isWindow() && !w->parentWidget());
    }

    void controls_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry"); // a label's size is the size of its text
        QTest::addColumn<QString>("caption");
        QTest::addColumn<FontSpec>("font");
        const QSize fit;
        const auto row = [](const char *window, const char *name, QRect rect, const char *caption, int pixels,
                            bool bold) {
            QTest::addRow("%s %s", window, name) << QString::fromLatin1(window) << QString::fromLatin1(name) << rect
                                                 << QString::fromLatin1(caption) << FontSpec{Face::Sans, pixels, bold};
        };
        row("Form3", "Label1", {QPoint(32, 8), fit}, "Profiencies", 11, true);
        row("Form3", "proflist", {4, 28, 117, 129}, "", 11, false);
        row("Form3", "addprofbut", {128, 36, 41, 25}, ">>", 11, true);
        row("Form3", "Label2", {QPoint(192, 12), fit}, "Slots remaining:", 11, true);
        row("Form3", "slotslab", {QPoint(284, 12), fit}, "", 11, true);
        row("Form3", "ListBox2", {176, 28, 129, 101}, "", 11, false);
        row("Form3", "okbut", {176, 136, 49, 25}, "OK", 11, true);
        row("Form3", "removeprofbut", {232, 136, 73, 25}, "Clear", 11, true);
        row("Form4", "Label1", {QPoint(48, 5), fit}, "Weapons", 11, true);
        row("Form4", "Label2", {QPoint(240, 5), fit}, "Slots remaining", 11, true);
        row("Form4", "slotlab", {QPoint(336, 5), fit}, "", 11, true);
        row("Form4", "weaplist1", {0, 24, 161, 177}, "", 11, false);
        row("Form4", "addbut", {168, 40, 41, 33}, ">>", 11, true);
        row("Form4", "clearbut", {168, 96, 41, 33}, "Clear", 11, true);
        row("Form4", "SpeedButton3", {168, 152, 41, 33}, "OK", 11, true);
        row("Form4", "weaplist2", {216, 24, 161, 177}, "", 11, false);
        row("Form5", "Label1", {QPoint(56, 8), fit}, "Equpment", 11, true);
        row("Form5", "eqlist1", {0, 32, 209, 209}, "", 11, false);
        row("Form5", "SpeedButton1", {216, 40, 57, 41}, ">>", 13, true);
        row("Form5", "SpeedButton2", {216, 112, 57, 41}, "Clear", 11, true);
        row("Form5", "SpeedButton3", {216, 184, 57, 41}, "OK", 11, true);
        row("Form5", "Label2", {QPoint(256, 8), fit}, "Money remaining:", 11, true);
        row("Form5", "moneylab", {QPoint(360, 8), fit}, "0000", 11, true);
        row("Form5", "Label4", {QPoint(392, 8), fit}, "GP", 11, true);
        row("Form5", "eqlist2", {280, 32, 209, 209}, "", 11, false);
        row("Form2", "Label1", {QPoint(32, 8), fit}, "Wyrmholt CharGen by the Wyrmholt team", 11, true);
        row("Form2", "Label2", {QPoint(80, 32), fit}, "Version: 1.0.2.2", 11, true);
        row("Form2", "Label3", {QPoint(32, 56), fit}, "Contact: see the project README", 11, true);
        row("Form2", "SpeedButton1", {32, 80, 193, 25}, "OK", 11, true);
    }
    void controls()
    {
        QFETCH(QString, window);
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        QFETCH(QString, caption);
        QFETCH(FontSpec, font);
        QWidget *w = windowNamed(window);
        QWidget *control = child(w, name);
        QCOMPARE(captionOf(control), caption);
        verifyFont(control, font);
        verifyPlacement(w, control, geometry);
        if (auto *list = qobject_cast<QAbstractItemView *>(control))
            QCOMPARE(list->selectionMode(), QAbstractItemView::SingleSelection);
    }

    void firstAndLaterPositions()
    {
        openWindow(&form4(), main().SpeedButton2);
        openWindow(&form5(), main().SpeedButton3);
        openWindow(&program->Form2, main().SpeedButton1);
        openWindow(&form3(), main().profbut);
        QCOMPARE(form4().frameGeometry().topLeft(), QPoint(270, 202));
        QCOMPARE(form5().frameGeometry().topLeft(), QPoint(200, 136));
        QCOMPARE(program->Form2.frameGeometry().topLeft(), QPoint(311, 239));
        const QRect screen = form3().screen()->geometry();
        QCOMPARE(form3().frameGeometry().topLeft(),
                 QPoint((screen.width() - form3().frameGeometry().width()) / 2,
                        (screen.height() - form3().frameGeometry().height()) / 2));

        form4().move(50, 60);
        click(form4().SpeedButton3);
        QVERIFY(!form4().isVisible());
        openWindow(&form4(), main().SpeedButton2);
        QCOMPARE(form4().frameGeometry().topLeft(), QPoint(50, 60));
    }

    void focusGoesToTheCatalogue()
    {
        openWindow(&form3(), main().profbut);
        QCOMPARE(QApplication::focusWidget(), form3().proflist);
        QTest::keyClick(form3().proflist, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), form3().ListBox2);
        click(form3().okbut);
        openWindow(&form3(), main().profbut);
        // The window's own focus, which it gives the keyboard whenever it is active.
        QCOMPARE(form3().focusWidget(), form3().proflist);
        openWindow(&form5(), main().SpeedButton3);
        QCOMPARE(QApplication::focusWidget(), form5().eqlist1);
    }

    void nonweaponCostsAndRefusals()
    {
        openWindow(&form3(), main().profbut);
        QCOMPARE(shownLines(form3().proflist),
                 (QStringList{"Riding (1a)", "Swordsmithing (2f)", "Picking Locks (1t)", "Spellcraft (2m)",
                              "Healing (2p)", "Etiquette (1a)"}));
        QCOMPARE(form3().slotslab->text(), u"3");
        selectLine(form3().proflist, QStringLiteral("Picking Locks (1t)"));
        click(form3().addprofbut); // another group's: 2 slots
        QCOMPARE(form3().slotslab->text(), u"1");
        click(form3().addprofbut); // already chosen
        selectLine(form3().proflist, QStringLiteral("Swordsmithing (2f)"));
        click(form3().addprofbut); // too dear
        selectLine(form3().proflist, QStringLiteral("Riding (1a)"));
        click(form3().addprofbut);
        QCOMPARE(form3().slotslab->text(), u"0");
        QCOMPARE(shownLines(form3().ListBox2), (QStringList{"Picking Locks (1t)", "Riding (1a)"}));
        QVERIFY(fake->stopMessages.empty());
    }

    void doubleClickTakesNothing()
    {
        openWindow(&form3(), main().profbut);
        const QPoint line = rowRect(form3().proflist, 0).center();
        QTest::mousePress(form3().proflist->viewport(), Qt::LeftButton, {}, line);
        QTest::mouseDClick(form3().proflist->viewport(), Qt::LeftButton, {}, line);
        QVERIFY(!form3().proflist->findChild<QLineEdit *>()); // no line opened for editing
        QCOMPARE(shownLines(form3().proflist).value(0), u"Riding (1a)");
        QCOMPARE(shownLines(form3().ListBox2), QStringList());
        QCOMPARE(form3().slotslab->text(), u"3");
    }

    void secondClickWhileVisibleDoesNotReset()
    {
        openWindow(&form3(), main().profbut);
        selectLine(form3().proflist, QStringLiteral("Riding (1a)"));
        click(form3().addprofbut);
        QCOMPARE(form3().slotslab->text(), u"2");
        QVERIFY(folder->write("prof.txt", "Other (1a)\n"));
        click(main().profbut);
        QCOMPARE(form3().slotslab->text(), u"2");
        QCOMPARE(shownLines(form3().proflist).size(), 6);
        QCOMPARE(form3().proflist->selectedLine(), std::optional<QString>(QStringLiteral("Riding (1a)")));
    }

    void reopeningKeepsChoicesAndRefillsSlots()
    {
        openWindow(&form3(), main().profbut);
        selectLine(form3().proflist, QStringLiteral("Riding (1a)"));
        click(form3().addprofbut);
        click(form3().okbut);
        QVERIFY(!form3().isVisible());
        QVERIFY(folder->write("prof.txt", "Riding (1a)\nBrewing (1a)\n"));
        openWindow(&form3(), main().profbut);
        QCOMPARE(form3().slotslab->text(), u"3");
        QCOMPARE(shownLines(form3().ListBox2), QStringList{"Riding (1a)"});
        QCOMPARE(shownLines(form3().proflist), (QStringList{"Riding (1a)", "Brewing (1a)"}));
        QVERIFY(!form3().proflist->selectedLine());
        form3().close(); // the close box only hides
        QVERIFY(!form3().isVisible());
        QCOMPARE(shownLines(form3().ListBox2), QStringList{"Riding (1a)"});
    }

    void missingCatalogueOnFirstShowing()
    {
        QVERIFY(folder->remove(QStringLiteral("prof.txt")));
        bool visibleDuringReport = true;
        fake->whileStopMessageShows = [&] { visibleDuringReport = form3().isVisible(); };
        click(main().profbut);
        QCOMPARE(fake->stopTexts(), QStringList{"Cannot open file prof.txt."});
        QVERIFY(!visibleDuringReport);
        QVERIFY(form3().isVisible());
        QCOMPARE(shownLines(form3().proflist).size(), 0);
        QVERIFY(form3().slotslab->text().isEmpty());

        fake->whileStopMessageShows = nullptr;
        click(main().profbut); // visible already: nothing happens
        QCOMPARE(fake->stopMessages.size(), std::size_t{1});

        click(form3().addprofbut);
        QCOMPARE(fake->stopTexts().value(1), integerFailure("") + u'.');
        click(form3().removeprofbut);
        QCOMPARE(form3().slotslab->text(), u"3");
        click(form3().addprofbut); // nothing selected: silent
        QCOMPARE(fake->stopMessages.size(), std::size_t{2});
    }

    void badLevelOnShowKeepsTheNewCatalogue()
    {
        main().lvledit->setText(QStringLiteral("x"));
        click(main().SpeedButton2);
        QCOMPARE(fake->stopTexts(), QStringList{integerFailure("x") + u'.'});
        QVERIFY(form4().isVisible());
        QCOMPARE(shownLines(form4().weaplist1).size(), 5);
        QVERIFY(form4().slotlab->text().isEmpty());
    }

    void weaponsAreSortedAndRepeatable()
    {
        openWindow(&form4(), main().SpeedButton2);
        QCOMPARE(shownLines(form4().weaplist1), (QStringList{"Axe", "bow", "dagger", "Long Sword", "spear"}));
        QCOMPARE(form4().slotlab->text(), u"4");
        selectLine(form4().weaplist1, QStringLiteral("dagger"));
        for (int i = 0; i < 5; ++i)
            click(form4().addbut);
        QCOMPARE(shownLines(form4().weaplist2), QStringList(4, QStringLiteral("dagger")));
        QCOMPARE(form4().slotlab->text(), u"0");
        click(form4().clearbut);
        QCOMPARE(shownLines(form4().weaplist2).size(), 0);
        QCOMPARE(form4().slotlab->text(), u"4");
    }

    void levelOneMageHasOneWeaponSlot()
    {
        click(main().magerb);
        openWindow(&form4(), main().SpeedButton2);
        QCOMPARE(form4().slotlab->text(), u"1");
        selectLine(form4().weaplist1, QStringLiteral("bow"));
        click(form4().addbut);
        click(form4().addbut);
        QCOMPARE(shownLines(form4().weaplist2), QStringList{"bow"});
        QCOMPARE(form4().slotlab->text(), u"0");
    }

    void buyingWithTheExactPrice()
    {
        click(main().magerb); // a mage's purse is 10, 20, 30 or 40
        openWindow(&form5(), main().SpeedButton3);
        const QString purse = form5().moneylab->text();
        QVERIFY((QStringList{"10", "20", "30", "40"}).contains(purse));
        const QString exact = shownLines(form5().eqlist1).at(purse.toInt() / 10 - 1);
        selectLine(form5().eqlist1, exact);
        click(form5().SpeedButton1);
        QCOMPARE(form5().moneylab->text(), u"0");
        QCOMPARE(shownLines(form5().eqlist2), QStringList{exact});
        selectLine(form5().eqlist1, QStringLiteral("Candle (0.5)"));
        click(form5().SpeedButton1);
        QCOMPARE(shownLines(form5().eqlist2).size(), 1);
        click(form5().SpeedButton2); // clear refunds nothing
        QCOMPARE(shownLines(form5().eqlist2).size(), 0);
        QCOMPARE(form5().moneylab->text(), u"0");
        QVERIFY(fake->stopMessages.empty());
    }

    // Money is worked exactly: a purse of 10 less 9.9 shows 0.1.
    void buyingLeavesExactMoney()
    {
        QVERIFY(folder->write("equip.txt", "Lantern (10)\nCloak (20)\nMule (30)\nRope (9.9)\n"));
        click(main().magerb); // a mage's purse is 10, 20, 30 or 40
        openWindow(&form5(), main().SpeedButton3);
        const int purse = form5().moneylab->text().toInt();
        if (purse > 10) {
            selectLine(form5().eqlist1, shownLines(form5().eqlist1).at(purse / 10 - 2));
            click(form5().SpeedButton1);
        }
        QCOMPARE(form5().moneylab->text(), u"10");
        selectLine(form5().eqlist1, QStringLiteral("Rope (9.9)"));
        click(form5().SpeedButton1);
        QCOMPARE(form5().moneylab->text(), u"0.1");
        QVERIFY(shownLines(form5().eqlist2).contains(QStringLiteral("Rope (9.9)")));
        QVERIFY(fake->stopMessages.empty());
    }

    void unreadablePriceIsReported()
    {
        QVERIFY(folder->write("equip.txt", "Sack (2 GP)\n"));
        click(main().magerb);
        openWindow(&form5(), main().SpeedButton3);
        const QString purse = form5().moneylab->text();
        selectLine(form5().eqlist1, QStringLiteral("Sack (2 GP)"));
        click(form5().SpeedButton1);
        QCOMPARE(fake->stopTexts(), QStringList{decimalFailure("2 GP") + u'.'});
        QCOMPARE(form5().moneylab->text(), purse);
        QCOMPARE(shownLines(form5().eqlist2).size(), 0);
    }

    void wholeRoadToTheSheet()
    {
        main().nameedit->setText(QStringLiteral("<i>Ysolde</i> Ærendil"));
        main().lvledit->setText(QStringLiteral("3"));
        click(main().elfrb);
        click(main().thiefrb);
        click(main().charb);
        click(main().neutrb);
        click(main().rollbtn);

        openWindow(&form3(), main().profbut);
        takeLines(form3().proflist, form3().addprofbut, {"Picking Locks (1t)", "Riding (1a)"});
        click(form3().okbut);

        openWindow(&form4(), main().SpeedButton2);
        takeLines(form4().weaplist1, form4().addbut, {"dagger", "bow"});
        click(form4().SpeedButton3);

        openWindow(&form5(), main().SpeedButton3);
        // The generator starts alike on every run and only the hit point roll
        // below reseeds it, so this purse is always the same.
        QCOMPARE(form5().moneylab->text(), u"20");
        takeLines(form5().eqlist1, form5().SpeedButton1, {"Candle (0.5)"});
        click(form5().SpeedButton3);

        click(main().hpsbtn);
        QVERIFY(!main().hplbl->text().isEmpty());

        fake->saveAnswers = {folder->filePath(QStringLiteral("ysolde.htm"))};
        click(main().btnSave);
        QVERIFY(fake->stopMessages.empty());
        const QString text = QString::fromUtf8(fileBytes(folder->filePath(QStringLiteral("ysolde.htm"))));

        const Character &c = program->character;
        // Money is written with the locale's separator.
        const QString money = QStringLiteral("19") + QLocale().decimalPoint() + u'5';
        QCOMPARE(text.split(QStringLiteral("\r\n")), wholeCharacterSheet(main(), "<i>Ysolde</i> Ærendil", money));
        QCOMPARE(c.dexterity, main().dexlab->text());
        QVERIFY(main().dexlab->text().contains(u'('));
    }

    void untouchedEquipmentWindowSavesTheInitialPurse()
    {
        fake->saveAnswers = {folder->filePath(QStringLiteral("plain.htm"))};
        click(main().btnSave);
        QVERIFY(fileBytes(folder->filePath(QStringLiteral("plain.htm"))).contains("\r\nMoney: 0000 GP\r\n"));
    }

    void aboutBoxHidesOnOk()
    {
        openWindow(&program->Form2, main().SpeedButton1);
        QVERIFY(program->Form2.focusWidget() == nullptr);
        click(program->Form2.SpeedButton1);
        QVERIFY(!program->Form2.isVisible());
        openWindow(&program->Form2, main().SpeedButton1);
        program->Form2.close();
        QVERIFY(!program->Form2.isVisible());
    }
};

QTEST_MAIN(SelectionWindowsTest)
#include "SelectionWindowsTest.moc"
