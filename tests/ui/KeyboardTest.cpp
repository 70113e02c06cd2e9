#include "rules/HitPoints.h"

#include "support/FileContents.h"
#include "support/ProgramSuite.h"
#include "support/RuleTestSupport.h"
#include "support/WindowTestSupport.h"

#include <QtTest>

using namespace wyrmholt;
using namespace wyrmholt::ui;
using namespace windowtest;

namespace {

// A key as a keyboard user gives it: to an open menu, else to whatever has
// the focus, else the active window. Enter is the keypad's key, so it comes
// with the keypad modifier.
void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget *target = QApplication::activePopupWidget();
    if (!target)
        target = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
    QVERIFY(target);
    if (key == Qt::Key_Enter)
        modifiers |= Qt::KeypadModifier;
    QTest::keyClick(target, Qt::Key(key), modifiers);
}

// Moves the selection of the focused list onto this line with the keys: Home
// and Space select the first line, Down the next.
void selectByKeys(ListBox *list, const QString &line)
{
    QCOMPARE(QApplication::focusWidget(), list);
    press(Qt::Key_Home);
    press(Qt::Key_Space);
    for (int row = 0; row < list->model()->rowCount() && list->selectedLine() != line; ++row)
        press(Qt::Key_Down);
    QCOMPARE(list->selectedLine(), std::optional<QString>(line));
}

} // namespace

class KeyboardTest : public ProgramSuite {
    Q_OBJECT
public:
    explicit KeyboardTest() : ProgramSuite(shortCatalogues()) {}

private:
    TForm1 &main() { return program->Form1; }

    // Opens the main window's menu: with the right mouse button on the
    // window's background or on the named control, a key, or the keyboard
    // menu event that X11 sends for the Menu key.
    void openActionMenu(const QString &way)
    {
        if (way.startsWith(u"right button")) {
            const QString on = way.section(u' ', 3);
            QWidget *target = on.isEmpty() ? nullptr : child(&main(), on);
            // Near the right edge, which no button inside a box reaches.
            const QPoint at =
                target ? target->mapTo(&main(), QPoint(target->width() - 3, target->height() / 2)) : QPoint(30, 260);
            QCOMPARE(main().childAt(at), target);
            QTest::mouseClick(main().windowHandle(), Qt::RightButton, {}, at);
        } else if (way == u"Menu") {
            press(Qt::Key_Menu);
        } else if (way == u"Shift+F10") {
            press(Qt::Key_F10, Qt::ShiftModifier);
        } else {
            QWidget *focus = QApplication::focusWidget();
            QContextMenuEvent event(QContextMenuEvent::Keyboard, focus->rect().center(),
                                    focus->mapToGlobal(focus->rect().center()));
            QApplication::sendEvent(focus, &event);
        }
    }

    // What the window manager does once a window above the main one is hidden.
    void backToTheMainWindow()
    {
        QApplication::setActiveWindow(&main());
        QVERIFY(QTest::qWaitForWindowActive(&main()));
    }

private Q_SLOTS:
    void mainWindowKeysOpenTheWindows_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("window");
        QTest::newRow("Ctrl+1") << int(Qt::Key_1) << int(Qt::ControlModifier) << "Form3";
        QTest::newRow("Ctrl+2") << int(Qt::Key_2) << int(Qt::ControlModifier) << "Form4";
        QTest::newRow("Ctrl+3") << int(Qt::Key_3) << int(Qt::ControlModifier) << "Form5";
        QTest::newRow("F1") << int(Qt::Key_F1) << int(Qt::NoModifier) << "Form2";
    }
    void mainWindowKeysOpenTheWindows()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, window);
        QCOMPARE(QApplication::focusWidget(), main().nameedit);
        press(key, Qt::KeyboardModifiers(modifiers));
        QVERIFY(windowNamed(window)->isVisible());
        QVERIFY(QTest::qWaitForWindowActive(windowNamed(window)));
        QCOMPARE(main().nameedit->text(), QString());
    }

    void mainWindowKeysRunTheButtons()
    {
        QCOMPARE(QApplication::focusWidget(), main().nameedit);
        press(Qt::Key_H, Qt::ControlModifier);
        QCOMPARE(fake->plainMessages.size(), std::size_t{1});
        QCOMPARE(fake->plainMessages.front().text, rollStatisticsFirst);
        press(Qt::Key_R, Qt::ControlModifier);
        QVERIFY(!main().strlab->text().isEmpty());
        press(Qt::Key_H, Qt::ControlModifier);
        QVERIFY(!main().hplbl->text().isEmpty());
        fake->saveAnswers = {std::nullopt};
        press(Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(fake->saveRequests.size(), std::size_t{1});
        // None of the keys typed into the focused edit box.
        QCOMPARE(main().nameedit->text(), QString());
        QCOMPARE(QApplication::focusWidget(), main().nameedit);

        QSignalSpy closed(&main(), &TForm1::closed);
        press(Qt::Key_Q, Qt::ControlModifier);
        QCOMPARE(closed.size(), 1);
        QVERIFY(!main().isVisible());
    }

    void selectionWindowKeys_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("openKey");
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("takeKey");
        QTest::newRow("nonweapon, Return") << "Form3" << int(Qt::Key_1) << "Riding (1a)" << int(Qt::Key_Return);
        QTest::newRow("nonweapon, Enter") << "Form3" << int(Qt::Key_1) << "Riding (1a)" << int(Qt::Key_Enter);
        QTest::newRow("weapons, Return") << "Form4" << int(Qt::Key_2) << "dagger" << int(Qt::Key_Return);
        QTest::newRow("weapons, Enter") << "Form4" << int(Qt::Key_2) << "dagger" << int(Qt::Key_Enter);
        QTest::newRow("equipment, Return") << "Form5" << int(Qt::Key_3) << "Candle (0.5)" << int(Qt::Key_Return);
        QTest::newRow("equipment, Enter") << "Form5" << int(Qt::Key_3) << "Candle (0.5)" << int(Qt::Key_Enter);
    }
    void selectionWindowKeys()
    {
        QFETCH(QString, window);
        QFETCH(int, openKey);
        QFETCH(QString, line);
        QFETCH(int, takeKey);
        main().magerb->setChecked(true); // a purse of at least 10
        press(openKey, Qt::ControlModifier);
        QWidget *w = windowNamed(window);
        QVERIFY(QTest::qWaitForWindowActive(w));
        auto lists = w->findChildren<ListBox *>();
        std::sort(lists.begin(), lists.end(), [](ListBox *a, ListBox *b) { return a->x() < b->x(); });
        ListBox *catalogue = lists.at(0);
        ListBox *chosen = lists.at(1);

        selectByKeys(catalogue, line);
        press(takeKey);
        QCOMPARE(shownLines(chosen), QStringList{line});
        QCOMPARE(catalogue->selectedLine(), std::optional<QString>(line));

        // In the chosen list the keys take nothing.
        press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), chosen);
        press(takeKey);
        QCOMPARE(shownLines(chosen), QStringList{line});

        press(Qt::Key_Escape);
        QVERIFY(!w->isVisible());
        QVERIFY(fake->stopMessages.empty());
    }

    void aboutWindowKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Enter") << int(Qt::Key_Enter);
        QTest::newRow("Escape") << int(Qt::Key_Escape);
    }
    void aboutWindowKeys()
    {
        QFETCH(int, key);
        press(Qt::Key_F1);
        QVERIFY(QTest::qWaitForWindowActive(&program->Form2));
        press(key);
        QVERIFY(!program->Form2.isVisible());
    }

    void clearKeyEmptiesTheChosenList_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("openKey");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("counter");
        QTest::addColumn<bool>("counterRestored"); // what was spent stays spent
        QTest::newRow("nonweapon") << "Form3" << int(Qt::Key_1) << "Riding (1a)"
                                   << "slotslab" << true;
        QTest::newRow("weapons") << "Form4" << int(Qt::Key_2) << "dagger"
                                 << "slotlab" << true;
        QTest::newRow("equipment") << "Form5" << int(Qt::Key_3) << "Candle (0.5)"
                                   << "moneylab" << false;
    }
    void clearKeyEmptiesTheChosenList()
    {
        QFETCH(QString, window);
        QFETCH(int, openKey);
        QFETCH(QString, line);
        QFETCH(QString, counter);
        QFETCH(bool, counterRestored);
        main().magerb->setChecked(true);
        press(openKey, Qt::ControlModifier);
        QWidget *w = windowNamed(window);
        QVERIFY(QTest::qWaitForWindowActive(w));
        auto *count = w->findChild<QLabel *>(counter);
        const QString full = count->text();
        auto lists = w->findChildren<ListBox *>();
        std::sort(lists.begin(), lists.end(), [](ListBox *a, ListBox *b) { return a->x() < b->x(); });
        selectByKeys(lists.at(0), line);
        press(Qt::Key_Return);
        QCOMPARE(shownLines(lists.at(1)), QStringList{line});
        const QString spent = count->text();
        QVERIFY(spent != full);

        // Anywhere in the window, the chosen list too.
        press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), lists.at(1));
        press(Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(shownLines(lists.at(1)), QStringList());
        QCOMPARE(count->text(), counterRestored ? full : spent);
        QVERIFY(w->isVisible());
        QVERIFY(fake->stopMessages.empty());
    }

    // After a load the first line has the focus frame but is not selected.
    void firstArrowSelectsTheFramedLine_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("openKey");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("arrow");
        const struct {
            const char *name;
            const char *window;
            Qt::Key openKey;
            const char *file;
            const char *line;
        } windows[] = {{"nonweapon", "Form3", Qt::Key_1, "prof.txt", "Riding (1a)"},
                       {"weapons", "Form4", Qt::Key_2, "weapon.txt", "dagger"},
                       {"equipment", "Form5", Qt::Key_3, "equip.txt", "Candle (0.5)"}};
        for (const auto &w : windows)
            for (const auto &[arrow, key] : {std::pair{"Down", Qt::Key_Down}, std::pair{"Up", Qt::Key_Up}})
                QTest::addRow("%s, %s", w.name, arrow) << w.window << int(w.openKey) << w.file << w.line << int(key);
    }
    void firstArrowSelectsTheFramedLine()
    {
        QFETCH(QString, window);
        QFETCH(int, openKey);
        QFETCH(QString, file);
        QFETCH(QString, line);
        QFETCH(int, arrow);
        QVERIFY(folder->write(file, line.toUtf8() + '\n'));
        main().magerb->setChecked(true);
        press(openKey, Qt::ControlModifier);
        QWidget *w = windowNamed(window);
        QVERIFY(QTest::qWaitForWindowActive(w));
        auto *catalogue = qobject_cast<ListBox *>(QApplication::focusWidget());
        QVERIFY(catalogue);
        auto lists = w->findChildren<ListBox *>();
        ListBox *chosen = lists.at(0) == catalogue ? lists.at(1) : lists.at(0);

        // Return takes only a selected line.
        QCOMPARE(catalogue->selectedLine(), std::nullopt);
        press(Qt::Key_Return);
        QCOMPARE(shownLines(chosen), QStringList());

        press(arrow);
        QCOMPARE(catalogue->selectedLine(), std::optional<QString>(line));
        press(Qt::Key_Return);
        QCOMPARE(shownLines(chosen), QStringList{line});
        QVERIFY(fake->stopMessages.empty());
    }

    void laterArrowsMoveAsBefore()
    {
        press(Qt::Key_1, Qt::ControlModifier);
        QVERIFY(QTest::qWaitForWindowActive(&program->Form3));
        ListBox *list = program->Form3.proflist;
        press(Qt::Key_Down);
        QCOMPARE(list->selectedLine(), std::optional<QString>("Riding (1a)"));
        press(Qt::Key_Down);
        QCOMPARE(list->selectedLine(), std::optional<QString>("Swordsmithing (2f)"));
        press(Qt::Key_Up);
        QCOMPARE(list->selectedLine(), std::optional<QString>("Riding (1a)"));
    }

    void aFailureReachedByAKeyShowsTheSameBox()
    {
        QVERIFY(folder->write(QStringLiteral("equip.txt"), "Sack (2 GP)\n"));
        main().magerb->setChecked(true);
        press(Qt::Key_3, Qt::ControlModifier);
        QVERIFY(QTest::qWaitForWindowActive(&program->Form5));
        selectByKeys(program->Form5.eqlist1, QStringLiteral("Sack (2 GP)"));
        press(Qt::Key_Return);
        QTest::mouseClick(program->Form5.SpeedButton1, Qt::LeftButton);
        QCOMPARE(fake->stopMessages.size(), std::size_t{2});
        QCOMPARE(fake->stopMessages[0].caption, fake->stopMessages[1].caption);
        QCOMPARE(fake->stopTexts(), QStringList(2, decimalFailure("2 GP") + u'.'));
        QVERIFY(program->Form5.isVisible());
    }

    void actionMenuListsEveryKey_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("focus");
        QTest::newRow("right button on the background") << "right button"
                                                        << "";
        QTest::newRow("right button on a label") << "right button on Label2"
                                                 << "";
        QTest::newRow("right button on a group box") << "right button on GroupBox2"
                                                     << "";
        QTest::newRow("Menu key in the name box") << "Menu"
                                                  << "nameedit";
        QTest::newRow("Menu key on a radio button") << "Menu"
                                                    << "humrb";
        QTest::newRow("Shift+F10 in the level box") << "Shift+F10"
                                                    << "lvledit";
        QTest::newRow("Shift+F10 on a radio button") << "Shift+F10"
                                                     << "goodrb";
        // What X11 sends for the Menu key besides the key itself.
        QTest::newRow("keyboard menu event in the name box") << "keyboard event"
                                                             << "nameedit";
        QTest::newRow("keyboard menu event on a radio button") << "keyboard event"
                                                               << "fighterrb";
    }
    void actionMenuListsEveryKey()
    {
        QFETCH(QString, way);
        QFETCH(QString, focus);
        if (!focus.isEmpty())
            child(&main(), focus)->setFocus();
        openActionMenu(way);
        QCOMPARE(QApplication::activePopupWidget(), main().actionMenu);
        QStringList entries;
        for (QAction *action : main().actionMenu->actions()) {
            QVERIFY(action->isShortcutVisibleInContextMenu());
            entries << action->text() + u'\t' + action->shortcut().toString(QKeySequence::NativeText);
        }
        QCOMPARE(entries,
                 (QStringList{"Roll\tCtrl+R", "HP\tCtrl+H", "Random character\tCtrl+Shift+R", "Profiencies\tCtrl+1",
                              "Weapons\tCtrl+2", "Equipment\tCtrl+3", "Save\tCtrl+S", "Print\tCtrl+P",
                              "Print Preview\tCtrl+Shift+P", "About\tF1", "Exit\tCtrl+Q"}));
        press(Qt::Key_Escape);
        QCOMPARE(QApplication::activePopupWidget(), nullptr);
        QCOMPARE(main().nameedit->text(), QString());
        QCOMPARE(main().lvledit->text(), u"1");
    }

    void actionMenuEntriesDoWhatTheirKeysDo_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("level");
        QTest::newRow("Roll") << "Roll"
                              << "1";
        QTest::newRow("HP") << "HP"
                            << "1";
        QTest::newRow("Random character") << "Random character"
                                          << "1";
        QTest::newRow("Random character, a level that cannot be read") << "Random character"
                                                                       << "x";
        QTest::newRow("Profiencies") << "Profiencies"
                                     << "1";
        QTest::newRow("Weapons") << "Weapons"
                                 << "1";
        QTest::newRow("Equipment") << "Equipment"
                                   << "1";
        QTest::newRow("Save") << "Save"
                              << "1";
        QTest::newRow("Print") << "Print"
                               << "1";
        QTest::newRow("Print, a level that cannot be read") << "Print"
                                                            << "x";
        QTest::newRow("Print Preview") << "Print Preview"
                                       << "1";
        QTest::newRow("Print Preview, a level that cannot be read") << "Print Preview"
                                                                    << "x";
        QTest::newRow("About") << "About"
                               << "1";
        QTest::newRow("Exit") << "Exit"
                              << "1";
    }
    void actionMenuEntriesDoWhatTheirKeysDo()
    {
        QFETCH(QString, entry);
        QFETCH(QString, level);
        main().lvledit->setText(level);
        fake->saveAnswers = {std::nullopt};
        fake->printAnswers = {[](QPrinter &) { return false; }};
        fake->previewAnswers = {[](QPrinter &, const auto &, const auto &) {}};
        QSignalSpy closed(&main(), &TForm1::closed);
        openActionMenu(QStringLiteral("Menu"));
        QMenu *menu = main().actionMenu;
        QAction *chosen = nullptr;
        for (QAction *action : menu->actions())
            if (action->text() == entry)
                chosen = action;
        QVERIFY(chosen);
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(chosen).center());
        QCOMPARE(QApplication::activePopupWidget(), nullptr);

        const std::map<QString, QWidget *> windows{{"Profiencies", &program->Form3},
                                                   {"Weapons", &program->Form4},
                                                   {"Equipment", &program->Form5},
                                                   {"About", &program->Form2}};
        if (windows.count(entry))
            QVERIFY(windows.at(entry)->isVisible());
        QCOMPARE(!main().strlab->text().isEmpty(), entry == u"Roll" || entry == u"Random character");
        QCOMPARE(fake->plainTexts(), entry == u"HP" ? QStringList{rollStatisticsFirst} : QStringList());
        QCOMPARE(fake->saveRequests.size(), std::size_t(entry == u"Save"));
        // The sheet is made before the print dialog opens, inside the same guard.
        const bool readable = level == u"1";
        QCOMPARE(fake->printRequests.size(), std::size_t(entry == u"Print" && readable));
        QCOMPARE(fake->previewRequests.size(), std::size_t(entry == u"Print Preview" && readable));
        QCOMPARE(fake->stopTexts(), readable ? QStringList() : QStringList{integerFailure("x") + u'.'});
        QCOMPARE(!main().hplbl->text().isEmpty(), entry == u"Random character" && readable);
        QCOMPARE(closed.size(), int(entry == u"Exit"));
    }

    // The edit boxes' own menus, with copy and paste, stay on the right mouse button.
    void editBoxesKeepTheirOwnMenu_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::newRow("name") << "nameedit";
        QTest::newRow("level") << "lvledit";
    }
    void editBoxesKeepTheirOwnMenu()
    {
        QFETCH(QString, edit);
        QWidget *box = child(&main(), edit);
        QTest::mouseClick(main().windowHandle(), Qt::RightButton, {}, box->mapTo(&main(), box->rect().center()));
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QVERIFY(menu != main().actionMenu);
        QCOMPARE(menu->parentWidget(), box);
        menu->close();
    }

    void toolTipsNameTheKeys_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("toolTip");
        QTest::newRow("Roll") << "Form1"
                              << "rollbtn"
                              << "Roll (Ctrl+R)";
        QTest::newRow("HP") << "Form1"
                            << "hpsbtn"
                            << "HP (Ctrl+H)";
        QTest::newRow("Profiencies") << "Form1"
                                     << "profbut"
                                     << "Profiencies (Ctrl+1)";
        QTest::newRow("Weapons") << "Form1"
                                 << "SpeedButton2"
                                 << "Weapons (Ctrl+2)";
        QTest::newRow("Equipment") << "Form1"
                                   << "SpeedButton3"
                                   << "Equipment (Ctrl+3)";
        QTest::newRow("About") << "Form1"
                               << "SpeedButton1"
                               << "About (F1)";
        QTest::newRow("Save") << "Form1"
                              << "btnSave"
                              << "Save (Ctrl+S)";
        QTest::newRow("Exit") << "Form1"
                              << "btnExit"
                              << "Exit (Ctrl+Q)";
        QTest::newRow("nonweapon take") << "Form3"
                                        << "addprofbut"
                                        << "Take (Return, Enter)";
        QTest::newRow("nonweapon OK") << "Form3"
                                      << "okbut"
                                      << "OK (Escape)";
        QTest::newRow("nonweapon Clear") << "Form3"
                                         << "removeprofbut"
                                         << "Clear (Ctrl+Delete)";
        QTest::newRow("weapon Clear") << "Form4"
                                      << "clearbut"
                                      << "Clear (Ctrl+Delete)";
        QTest::newRow("equipment Clear") << "Form5"
                                         << "SpeedButton2"
                                         << "Clear (Ctrl+Delete)";
        QTest::newRow("weapon take") << "Form4"
                                     << "addbut"
                                     << "Take (Return, Enter)";
        QTest::newRow("weapon OK") << "Form4"
                                   << "SpeedButton3"
                                   << "OK (Escape)";
        QTest::newRow("equipment take") << "Form5"
                                        << "SpeedButton1"
                                        << "Take (Return, Enter)";
        QTest::newRow("equipment OK") << "Form5"
                                      << "SpeedButton3"
                                      << "OK (Escape)";
        QTest::newRow("About OK") << "Form2"
                                  << "SpeedButton1"
                                  << "OK (Return, Enter, Escape)";
    }
    void toolTipsNameTheKeys()
    {
        QFETCH(QString, window);
        QFETCH(QString, button);
        QFETCH(QString, toolTip);
        QWidget *w = windowNamed(window);
        auto *control = w->findChild<QAbstractButton *>(button);
        QVERIFY(control);
        QCOMPARE(control->toolTip(), toolTip);
    }

    void accessibleNames_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        QTest::newRow("name") << "Form1"
                              << "nameedit"
                              << "Character Name";
        QTest::newRow("level") << "Form1"
                               << "lvledit"
                               << "Level";
        QTest::newRow("moral alignment") << "Form1"
                                         << "GroupBox4"
                                         << "Moral alignment";
        QTest::newRow("nonweapon catalogue") << "Form3"
                                             << "proflist"
                                             << "Profiencies";
        QTest::newRow("chosen proficiencies") << "Form3"
                                              << "ListBox2"
                                              << "Chosen proficiencies";
        QTest::newRow("weapon catalogue") << "Form4"
                                          << "weaplist1"
                                          << "Weapon catalogue";
        QTest::newRow("chosen weapons") << "Form4"
                                        << "weaplist2"
                                        << "Chosen weapons";
        QTest::newRow("equipment catalogue") << "Form5"
                                             << "eqlist1"
                                             << "Equipment catalogue";
        QTest::newRow("bought equipment") << "Form5"
                                          << "eqlist2"
                                          << "Bought equipment";
        QTest::newRow("nonweapon take") << "Form3"
                                        << "addprofbut"
                                        << "Take";
        QTest::newRow("weapon take") << "Form4"
                                     << "addbut"
                                     << "Take";
        QTest::newRow("equipment take") << "Form5"
                                        << "SpeedButton1"
                                        << "Take";
    }
    void accessibleNames()
    {
        QFETCH(QString, window);
        QFETCH(QString, control);
        QFETCH(QString, name);
        QWidget *w = windowNamed(window);
        QWidget *widget = w->findChild<QWidget *>(control);
        QVERIFY(widget);
        QCOMPARE(widget->accessibleName(), name);
        // What a sighted user reads stays as it was.
        if (auto *button = qobject_cast<QAbstractButton *>(widget))
            QCOMPARE(button->text(), u">>");
        if (auto *box = qobject_cast<QGroupBox *>(widget))
            QCOMPARE(box->title(), QString());
        if (auto *edit = qobject_cast<QLineEdit *>(widget))
            QCOMPARE(edit->text(), edit == main().lvledit ? u"1" : u"");
    }

    void aWholeCharacterFromTheKeyboardAlone()
    {
        QCOMPARE(QApplication::focusWidget(), main().nameedit);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Ysolde"));
        press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), main().lvledit);
        press(Qt::Key_Backspace);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("3"));
        press(Qt::Key_Tab); // race: Human
        press(Qt::Key_Down); // Elf
        press(Qt::Key_Tab); // class: Fighter
        press(Qt::Key_Down); // Thief
        press(Qt::Key_Tab); // Lawful
        press(Qt::Key_Down); // Chaotic
        press(Qt::Key_Tab); // Good
        press(Qt::Key_Up); // Neutral
        press(Qt::Key_R, Qt::ControlModifier);

        press(Qt::Key_1, Qt::ControlModifier);
        QVERIFY(QTest::qWaitForWindowActive(&program->Form3));
        for (const char *line : {"Picking Locks (1t)", "Riding (1a)"}) {
            selectByKeys(program->Form3.proflist, QLatin1String(line));
            press(Qt::Key_Return);
        }
        press(Qt::Key_Escape);
        backToTheMainWindow();

        press(Qt::Key_2, Qt::ControlModifier);
        QVERIFY(QTest::qWaitForWindowActive(&program->Form4));
        for (const char *line : {"dagger", "bow"}) {
            selectByKeys(program->Form4.weaplist1, QLatin1String(line));
            press(Qt::Key_Enter);
        }
        press(Qt::Key_Escape);
        backToTheMainWindow();

        press(Qt::Key_3, Qt::ControlModifier);
        QVERIFY(QTest::qWaitForWindowActive(&program->Form5));
        selectByKeys(program->Form5.eqlist1, QStringLiteral("Candle (0.5)"));
        press(Qt::Key_Return);
        const QString money = program->Form5.moneylab->text();
        press(Qt::Key_Escape);
        backToTheMainWindow();

        press(Qt::Key_H, Qt::ControlModifier);
        const QString sheetPath = folder->filePath(QStringLiteral("ysolde.htm"));
        fake->saveAnswers = {sheetPath};
        press(Qt::Key_S, Qt::ControlModifier);
        QVERIFY(fake->stopMessages.empty());

        const TForm1 &m = main();
        QCOMPARE(QString::fromUtf8(fileBytes(sheetPath)).split(QStringLiteral("\r\n")),
                 wholeCharacterSheet(m, "Ysolde", money));
        QVERIFY(!m.strlab->text().isEmpty());
        QVERIFY(!m.hplbl->text().isEmpty());
    }
};

QTEST_MAIN(KeyboardTest)
#include "KeyboardTest.moc"
