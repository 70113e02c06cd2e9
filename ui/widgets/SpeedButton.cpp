/*
 * Builds a flat button that stays out of keyboard focus and passes its clicks to an action.
 */
#include "ui/widgets/SpeedButton.h"

namespace wyrmholt::ui {

SpeedButton::SpeedButton(QWidget *parent, const QString &caption, QRect geometry, const QFont &font)
    : QToolButton(parent)
{
    setText(caption);
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
    setFont(font);
    setGeometry(geometry);
}

void SpeedButton::bindAction(QAction *action)
{
    connect(this, &QAbstractButton::clicked, action, &QAction::trigger);
    // Taken once: later changes to the action's texts do not reach the button.
    setToolTip(action->toolTip());
    if (text() != action->text())
        setAccessibleName(action->text());
}

} // namespace wyrmholt::ui
