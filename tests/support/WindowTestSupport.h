#pragma once

#include "support/CurrentFolder.h"
#include "ui/Unit1.h"
#include "ui/widgets/ListBox.h"

#include <QtTest>
#include <QtWidgets>
#include <optional>
#include <vector>

// What the window tests share: checks of a control's caption, font and
// placement against the window's layout; clicks on buttons and list rows as a
// user makes them; short catalogues; and the sheet of the character that the
// tests of a whole road make.
namespace windowtest {

enum class Face { Sans, Serif };

struct FontSpec {
    Face face;
    int pixels;
    bool bold;
};

inline QWidget *child(QWidget *window, const QString &name)
{
    auto *found = window->findChild<QWidget *>(name);
    if (!found)
        qFatal("no control named %s", qPrintable(name));
    return found;
}

inline QString captionOf(QWidget *widget)
{
    if (auto *label = qobject_cast<QLabel *>(widget))
        return label->text();
    if (auto *button = qobject_cast<QAbstractButton *>(widget))
        return button->text();
    if (auto *box = qobject_cast<QGroupBox *>(widget))
        return box->title();
    if (auto *edit = qobject_cast<QLineEdit *>(widget))
        return edit->text();
    return {};
}

// Whether a family is installed: a font that asks for it alone is drawn in
// it, not in a substitute that the font configuration puts in its place.
inline bool drawnAsItself(const QString &family)
{
    return QFontInfo(QFont(family)).family().compare(family, Qt::CaseInsensitive) == 0;
}

// The font as the user gets it: the named families and no others, in their
// order, none missing that is installed; the face drawn the first installed
// one; and the size and weight of the layout.
inline void verifyFont(QWidget *widget, FontSpec spec)
{
    const QFont font = widget->font();
    const QStringList named = spec.face == Face::Sans
        ? QStringList{"MS Sans Serif", "Liberation Sans", "DejaVu Sans"}
        : QStringList{"Times New Roman", "Liberation Serif", "DejaVu Serif"};
    const QStringList families = font.families();
    qsizetype nextNamed = 0;
    for (const QString &family : families) {
        const qsizetype at = named.indexOf(family, nextNamed);
        QVERIFY2(at >= 0, qPrintable(families.join(u", ")));
        nextNamed = at + 1;
    }
    QStringList installed;
    for (const QString &family : named)
        if (drawnAsItself(family))
            installed.append(family);
    for (const QString &family : installed)
        QVERIFY2(families.contains(family), qPrintable(family + QStringLiteral(" is installed but not asked for")));
    QCOMPARE(font.pixelSize(), spec.pixels);
    QCOMPARE(font.bold(), spec.bold);
    const QString drawn = QFontInfo(font).family();
    QVERIFY2(named.contains(drawn), qPrintable(drawn));
    if (!installed.isEmpty())
        QCOMPARE(drawn, installed.constFirst());
}

// Labels take the size of their text, so only their position is fixed, and no
// label may run past the window's edge. Everything else has its exact geometry.
inline void verifyPlacement(QWidget *window, QWidget *control, QRect geometry)
{
    if (qobject_cast<QLabel *>(control)) {
        QCOMPARE(control->pos(), geometry.topLeft());
        QCOMPARE(control->size(), control->sizeHint());
        QVERIFY(control->mapTo(window, QPoint(control->width() - 1, 0)).x() < window->width());
    } else {
        QCOMPARE(control->geometry(), geometry);
    }
    if (qobject_cast<QAbstractButton *>(control) && !qobject_cast<QRadioButton *>(control)) {
        // A flat button: a tool button that shows its frame only under the pointer.
        auto *button = qobject_cast<QToolButton *>(control);
        QVERIFY(button && button->autoRaise());
        QCOMPARE(button->focusPolicy(), Qt::NoFocus);
        // Nothing covers the button where the user clicks it.
        QCOMPARE(window->childAt(geometry.center()), control);
    }
    QVERIFY(control->isVisibleTo(window));
}

// Clicks a control with the left button, as a user does.
inline void click(QWidget *control)
{
    QTest::mouseClick(control, Qt::LeftButton);
}

// Clicks the main window's button for a window, which must then be shown and active.
inline void openWindow(QWidget *window, QWidget *mainButton)
{
    click(mainButton);
    QVERIFY(window->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(window));
}

// A few lines in each catalogue, for the suites about lists, buttons and keys.
inline std::vector<CurrentTemporaryFolder::File> shortCatalogues()
{
    return {{"prof.txt", "Riding (1a)\nSwordsmithing (2f)\nPicking Locks (1t)\nSpellcraft (2m)\n"},
            {"weapon.txt", "spear\ndagger\nAxe\nbow\n"},
            {"equip.txt", "Rope (1)\nLantern (2)\nCandle (0.5)\n"}};
}

// The lines as a list shows them, read from the view's model.
inline QStringList shownLines(const QAbstractItemView *list)
{
    QStringList lines;
    const QAbstractItemModel *model = list->model();
    for (int row = 0; row < model->rowCount(); ++row)
        lines << model->index(row, 0).data().toString();
    return lines;
}

// Where a row is drawn, scrolled into view first.
inline QRect rowRect(QAbstractItemView *list, int row)
{
    const QModelIndex index = list->model()->index(row, 0);
    list->scrollTo(index);
    return list->visualRect(index);
}

// Selects a row with a click, as a user does.
inline void clickRow(QAbstractItemView *list, int row)
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rowRect(list, row).center());
}

// Selects a line by its text with a click and checks that the list took it.
inline void selectLine(wyrmholt::ui::ListBox *list, const QString &line)
{
    const int row = int(shownLines(list).indexOf(line));
    QVERIFY2(row >= 0, qPrintable(line));
    clickRow(list, row);
    QCOMPARE(list->selectedLine(), std::optional<QString>(line));
}

// The sheet, split at its line ends, of a third-level elf thief, chaotic
// neutral, with Picking Locks and Riding, dagger and bow, and a candle, as the
// whole-road tests make it with the mouse and with the keys alone; the scores
// and hit points as the main window shows them.
inline QStringList wholeCharacterSheet(const wyrmholt::ui::TForm1 &main, const QString &name, const QString &money)
{
    return {"<html><head>",
            "<title>---CHARACTER GENERATOR---</title>",
            "</head><body bgcolor=\"white\">",
            "<center><h2>",
            name + "</h2></center>",
            "<pre>Character Level: 3",
            "Hit Points: " + main.hplbl->text(),
            "THAC0: 19",
            "Money: " + money + " GP",
            " ",
            "<h3>-Ability Scores-</h3>",
            "STRENGTH:     " + main.strlab->text(),
            "DEXTERITY:    " + main.dexlab->text(),
            "CONSTITUTION: " + main.conlab->text(),
            "INTELLIGENCE: " + main.intlab->text(),
            "WISDOM:       " + main.wislab->text(),
            "CHARISMA:     " + main.chalab->text(),
            "<br>",
            "Character Race: Elf",
            "Character Class: Thief",
            "Alignment: chaotic Neutral",
            "<br>",
            "<h3>-Weapon Profiencies-</h3>",
            "0. dagger",
            "1. bow",
            "<br>",
            "<br>",
            "<h3>-Nonweapon Profiencies-</h3>",
            "0. Picking Locks (1t)",
            "1. Riding (1a)",
            "<br>",
            "<h3>-Saving Throws-</h3>",
            "Paralyzation, Poison, Death Magic: 13",
            "Rod, Staff, Wand                 : 14",
            "Petrification, Polymorph         : 12",
            "Breath Weapon                    : 16",
            "Spell                            : 15",
            "<br>",
            "<h3>-Equipment-</h3>",
            "0. Candle (0.5)",
            "<br>",
            "</body></html>",
            ""};
}

} // namespace windowtest

Q_DECLARE_METATYPE(windowtest::FontSpec)
