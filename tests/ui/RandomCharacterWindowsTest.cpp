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

const QStringList proficiencies{"Riding (1a)",     "Swordsmithing (2f)", "Picking Locks (1t)",
                                "Spellcraft (2m)", "Healing (2p)",       "Etiquette (1a)"};
const QStringList sortedWeapons{"Axe", "bow", "dagger", "Long Sword", "spear"};
const QStringList equipment{"Rope (10)", "Lantern (20)", "Sack (2 GP)", "Candle (0.5)", ""};

template <typename Choice>
using ChoiceButtons = std::vector<std::pair<QRadioButton *, Choice>>;

// Whether exactly the button of the character's choice is selected.
template <typename Choice>
bool shows(Choice choice, const ChoiceButtons<Choice> &buttons)
{
    return std::all_of(buttons.cbegin(), buttons.cend(),
                       [choice](const auto &pair) { return pair.first->isChecked() == (pair.second == choice); });
}

} // namespace

// Random character, from its key and from the main window's menu, with the
// selection windows open and hidden.
class RandomCharacterWindowsTest : public ProgramSuite {
    Q_OBJECT
public:
    RandomCharacterWindowsTest()
        : ProgramSuite({{"prof.txt", proficiencies.join(u'\n').toUtf8()},
                        {"weapon.txt", "spear\nLong Sword\ndagger\nAxe\nbow\n"},
                        {"equip.txt", equipment.join(u'\n').toUtf8() + '\n'}})
    {}

private:
    TForm1 &main() { return program->Form1; }
    TForm3 &form3() { return program->Form3; }
    TForm4 &form4() { return program->Form4; }
    TForm5 &form5() { return program->Form5; }

    void backToTheMainWindow()
    {
        QApplication::setActiveWindow(&main());
        QVERIFY(QTest::qWaitForWindowActive(&main()));
    }

    void runAction(const QString &way)
    {
        backToTheMainWindow();
        main().nameedit->setFocus();
        if (way == u"key") {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
            return;
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Menu);
        QMenu *menu = main().actionMenu;
        QVERIFY(menu && QApplication::activePopupWidget() == menu);
        const QList<QAction *> actions = menu->actions();
        const auto entry = std::find_if(actions.cbegin(), actions.cend(),
                                        [](const QAction *action) { return action->text() == u"Random character"; });
        QVERIFY(entry != actions.cend());
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(*entry).center());
        QCOMPARE(QApplication::activePopupWidget(), nullptr);
    }

    // The main window shows the character's choices, scores and hit points.
    void verifyMainWindow()
    {
        const Character &c = program->character;
        QVERIFY(shows(c.race,
                      ChoiceButtons<Race>{{main().humrb, Race::Human},
                                          {main().elfrb, Race::Elf},
                                          {main().gnomerb, Race::Gnome},
                                          {main().halflingrb, Race::Halfling},
                                          {main().helfrb, Race::HalfElf}}));
        QVERIFY(shows(c.charClass,
                      ChoiceButtons<CharClass>{{main().fighterrb, CharClass::Fighter},
                                               {main().thiefrb, CharClass::Thief},
                                               {main().magerb, CharClass::Mage},
                                               {main().priestrb, CharClass::Priest}}));
        QVERIFY(shows(c.law,
                      ChoiceButtons<LawAxis>{{main().lawrb, LawAxis::Lawful},
                                             {main().neurb, LawAxis::Neutral},
                                             {main().charb, LawAxis::Chaotic}}));
        QVERIFY(shows(c.moral,
                      ChoiceButtons<MoralAxis>{{main().goodrb, MoralAxis::Good},
                                               {main().neutrb, MoralAxis::Neutral},
                                               {main().evilrb, MoralAxis::Evil}}));
        QCOMPARE((QStringList{main().strlab->text(), main().intlab->text(), main().dexlab->text(),
                              main().wislab->text(), main().conlab->text(), main().chalab->text()}),
                 (QStringList{c.strength, c.intelligence, c.dexterity, c.wisdom, c.constitution, c.charisma}));
        QVERIFY(!c.strength.isEmpty());
        QCOMPARE(main().hplbl->text(), c.hitPoints);
        QCOMPARE(main().hplbl->size(), main().hplbl->sizeHint());
    }

    // Each selection window shows its catalogue as after a showing, and the
    // character's chosen list and counter.
    void verifySelectionWindows()
    {
        const Character &c = program->character;
        QCOMPARE(shownLines(form3().proflist), proficiencies);
        QCOMPARE(shownLines(form3().ListBox2), c.nonweaponChosen);
        QCOMPARE(form3().slotslab->text(), c.nonweaponSlots);
        QCOMPARE(shownLines(form4().weaplist1), sortedWeapons);
        QCOMPARE(shownLines(form4().weaplist2), c.weaponChosen);
        QCOMPARE(form4().slotlab->text(), c.weaponSlots);
        QCOMPARE(shownLines(form5().eqlist1), equipment);
        QCOMPARE(shownLines(form5().eqlist2), c.equipmentChosen);
        QCOMPARE(form5().moneylab->text(), c.money);
        for (ListBox *catalogue : {form3().proflist, form4().weaplist1, form5().eqlist1})
            QVERIFY(!catalogue->selectedLine());
    }

private Q_SLOTS:
    void wholeCharacter_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QStringList>("open");
        for (const char *way : {"key", "menu"}) {
            QTest::addRow("%s, windows hidden", way) << QString::fromLatin1(way) << QStringList{};
            QTest::addRow("%s, windows open", way)
                << QString::fromLatin1(way) << QStringList{"Form3", "Form4", "Form5"};
            QTest::addRow("%s, one window open", way) << QString::fromLatin1(way) << QStringList{"Form4"};
        }
    }
    void wholeCharacter()
    {
        QFETCH(QString, way);
        QFETCH(QStringList, open);
        main().nameedit->setText(QStringLiteral("Ysolde"));
        main().lvledit->setText(QStringLiteral("3"));
        // Choices made by hand before, which the action replaces.
        openWindow(&form4(), main().SpeedButton2);
        selectLine(form4().weaplist1, QStringLiteral("bow"));
        click(form4().addbut);
        click(form4().SpeedButton3);
        const std::map<QString, QWidget *> buttons{
            {"Form3", main().profbut}, {"Form4", main().SpeedButton2}, {"Form5", main().SpeedButton3}};
        for (const QString &window : open)
            openWindow(windowNamed(window), buttons.at(window));

        QByteArray previous;
        for (int time = 0; time < 2; ++time) {
            runAction(way);
            QVERIFY(fake->stopMessages.empty() && fake->plainMessages.empty());
            verifyMainWindow();
            verifySelectionWindows();
            QVERIFY(!program->character.nonweaponChosen.isEmpty());
            QVERIFY(!program->character.weaponChosen.isEmpty());
            for (const char *name : {"Form3", "Form4", "Form5"})
                QCOMPARE(windowNamed(QLatin1String(name))->isVisible(), open.contains(QLatin1String(name)));
            QCOMPARE(main().nameedit->text(), u"Ysolde");
            QCOMPARE(main().lvledit->text(), u"3");

            // Save writes this character.
            const QString path = folder->filePath(QStringLiteral("random-%1.htm").arg(time));
            fake->saveAnswers = {path};
            click(main().btnSave);
            QVERIFY(fake->stopMessages.empty());
            QCOMPARE(fileBytes(path), SheetWriter::sheetBytes(program->character));
            QVERIFY(fileBytes(path) != previous);
            previous = fileBytes(path);
        }
    }

    // The windows show what the action has done so far while the box of a
    // catalogue that cannot be opened is up, and the action goes on after it.
    void catalogueThatCannotBeOpened()
    {
        openWindow(&form3(), main().profbut);
        selectLine(form3().proflist, QStringLiteral("Riding (1a)"));
        click(form3().addprofbut);
        QVERIFY(folder->remove(QStringLiteral("prof.txt")));
        bool shownBehindTheBox = false;
        fake->whileStopMessageShows = [&] {
            const Character &c = program->character;
            shownBehindTheBox = main().strlab->text() == c.strength && main().hplbl->text() == c.hitPoints
                && shownLines(form3().ListBox2).isEmpty() && form3().slotslab->text() == c.nonweaponSlots;
        };
        runAction(QStringLiteral("key"));
        QCOMPARE(fake->stopTexts(), QStringList{"Cannot open file prof.txt."});
        QVERIFY(shownBehindTheBox);
        verifyMainWindow();
        // The window keeps the catalogue of its last showing.
        QCOMPARE(shownLines(form3().proflist), proficiencies);
        QCOMPARE(shownLines(form3().ListBox2), QStringList());
        QCOMPARE(shownLines(form4().weaplist2), program->character.weaponChosen);
        QVERIFY(!program->character.weaponChosen.isEmpty());
        QCOMPARE(shownLines(form5().eqlist1), equipment);
        QCOMPARE(form5().moneylab->text(), program->character.money);
    }

    // HP's box, and nothing after the hit points is done.
    void levelThatCannotBeRead()
    {
        openWindow(&form3(), main().profbut);
        selectLine(form3().proflist, QStringLiteral("Riding (1a)"));
        click(form3().addprofbut);
        main().lvledit->setText(QStringLiteral("x"));
        runAction(QStringLiteral("menu"));
        QCOMPARE(fake->stopTexts(), QStringList{integerFailure("x") + u'.'});
        verifyMainWindow();
        QVERIFY(main().hplbl->text().isEmpty());
        QCOMPARE(shownLines(form3().ListBox2), QStringList{"Riding (1a)"});
        QCOMPARE(form3().slotslab->text(), u"2");
        QCOMPARE(shownLines(form4().weaplist1), QStringList());
        QCOMPARE(form5().moneylab->text(), u"0000");
    }
};

QTEST_MAIN(RandomCharacterWindowsTest)
#include "RandomCharacterWindowsTest.moc"
