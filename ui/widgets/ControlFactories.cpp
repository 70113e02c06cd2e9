/*
 * Makes the windows' controls, each placed in its parent's coordinates and deleted with that
 * parent, as Qt's ownership has it.
 */
#include "ui/widgets/ControlFactories.h"

#include <QStyleFactory>

#include <limits>

namespace wyrmholt::ui {

QLineEdit *makeEdit(QWidget *parent, const QString &text, QRect geometry)
{
    auto *edit = new QLineEdit(text, parent);
    edit->setFont(windowFont(Weight::Regular));
    // Any length of text is accepted, as typed or pasted.
    edit->setMaxLength(std::numeric_limits<int>::max());
    edit->setGeometry(geometry);
    return edit;
}

QStyle *captionOnFrameStyle(QObject *owner)
{
    QStyle *style = QStyleFactory::create(QStringLiteral("Windows"));
    // create() gives null for a style it does not know, and that null is passed on to the caller.
    if (style)
        style->setParent(owner);
    return style;
}

QGroupBox *makeBox(QWidget *parent, const QString &caption, QRect geometry, Weight weight, QStyle *style)
{
    auto *box = new QGroupBox(caption, parent);
    // setStyle() does not take ownership: the style has to outlive the box, which the owner given
    // to captionOnFrameStyle() must ensure.
    if (style)
        box->setStyle(style);
    box->setFont(windowFont(weight));
    box->setGeometry(geometry);
    return box;
}

QRadioButton *makeRadioButton(QWidget *box, const QString &caption, QRect geometry)
{
    auto *button = new QRadioButton(caption, box);
    button->setGeometry(geometry);
    return button;
}

} // namespace wyrmholt::ui
