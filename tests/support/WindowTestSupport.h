#pragma once

#include "support/CurrentFolder.h"
#include "ui/ListBox.h"
#include "ui/Widgets.h"

#include <QtTest>
#include <QtWidgets>
#include <optional>
#include <vector>

// What window tests check of every control: its name, caption, font and
// placement against the window's layout.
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

inline void verifyFont(QWidget *widget, FontSpec spec)
{
    const QFont font = widget->font();
    const QStringList named = spec.face == Face::Sans
        ? QStringList{"MS Sans Serif", "Liberation Sans", "DejaVu Sans"}
        : QStringList{"Times New Roman", "Liberation Serif", "DejaVu Serif"};
    // The named families in their order, those not installed left out; with
    // none installed all of them, so that the system's fallback applies.
    QStringList installed;
    for (const QString &family : named)
        if (QFontDatabase::hasFamily(family))
            installed.append(family);
    QCOMPARE(font.families(), installed.isEmpty() ? named : installed);
    QCOMPARE(font.pixelSize(), spec.pixels);
    QCOMPARE(font.bold(), spec.bold);
    // Whatever face is installed, a named one must be the one drawn.
    QVERIFY2(named.contains(QFontInfo(font).family()), qPrintable(QFontInfo(font).family()));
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

} // namespace windowtest

Q_DECLARE_METATYPE(windowtest::FontSpec)
