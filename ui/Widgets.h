#pragma once

#include "ui/ActionTable.h"
#include "ui/Fonts.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <QWidget>

#include <functional>
#include <vector>

// The small controls the windows are built from: flat buttons that never take
// the focus, labels that fit their text, edit boxes, group boxes, and radio
// groups with their own keyboard order.
namespace wyrmholt::ui {

// Gives a control the name the program and its tests know it by.
template <typename W>
W *named(W *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// A flat button that never takes the keyboard focus: no frame at rest, a
// raised one under the pointer and a sunken one while held down.
class SpeedButton : public QToolButton {
    Q_OBJECT
public:
    SpeedButton(QWidget *parent, const QString &caption, QRect geometry, const QFont &font);

    // A click triggers the action. The tool tip names the action and its
    // keys, as in "Save (Ctrl+S)"; where the caption is not the action's
    // name (">>"), the name is the button's accessible name.
    void bindAction(QAction *action);
};

// The action of the table with this id, owned by `window`: its handler runs
// inside the central failure guard, on its keys while the focus is anywhere in
// the window, or only while it is in `keyScope`.
QAction *addTableAction(QWidget *window, ActionId id, std::function<void()> handler, QWidget *keyScope = nullptr);

// A label that grows and shrinks with its text, so that no caption is clipped.
// The text is shown as plain text.
class FitLabel : public QLabel {
    Q_OBJECT
public:
    FitLabel(QWidget *parent, const QString &caption, QPoint position, const QFont &font);
    // Takes the place of QLabel::setText, which would leave the label at its
    // old size.
    void setText(const QString &caption);
};

// Radio buttons of one box. The box's keyboard order may differ from their
// placement; arrow keys follow that order and only the selected button is a
// tab stop, so Tab enters and leaves the box as one stop.
class RadioGroup : public QObject {
    Q_OBJECT
public:
    explicit RadioGroup(QObject *parent) : QObject(parent) {}

    // Buttons in keyboard order.
    void setOrder(std::vector<QRadioButton *> order);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void updateTabStops();
    std::vector<QRadioButton *> m_order;
};

// A radio button in the font of its box.
QRadioButton *makeRadioButton(QWidget *box, const QString &caption, QRect geometry);

// An edit box in the regular window font that takes text of any length.
QLineEdit *makeEdit(QWidget *parent, const QString &text, QRect geometry);

// The classic style, which draws a group box's caption on its frame line as
// the boxes and the buttons inside them are laid out for; owned by `owner`.
// None where the style is missing: the boxes then keep the application's.
QStyle *captionOnFrameStyle(QObject *owner);

// A group box in the window font, drawn in `style` when there is one.
QGroupBox *makeBox(QWidget *parent, const QString &caption, QRect geometry, Weight weight, QStyle *style);

} // namespace wyrmholt::ui
