#pragma once

#include "ui/widgets/Fonts.h"

#include <QGroupBox>
#include <QLatin1String>
#include <QLineEdit>
#include <QRadioButton>
#include <QRect>
#include <QStyle>
#include <QWidget>

// The edit boxes, group boxes and radio buttons the windows are built from,
// and the names they are known by.
namespace wyrmholt::ui {

// Gives a control the name the program and its tests know it by.
template <typename W>
W *named(W *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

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
