#pragma once

#include <QAction>
#include <QFont>
#include <QRect>
#include <QString>
#include <QToolButton>

// The flat buttons of the windows.
namespace wyrmholt::ui {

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

} // namespace wyrmholt::ui
