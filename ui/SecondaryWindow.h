#pragma once

#include "ui/widgets/FixedWindow.h"

#include <functional>

namespace wyrmholt::ui {

// A window that the main window shows without making it modal, and that its
// own OK button or close box only hides, so its contents last for the run.
class SecondaryWindow : public FixedWindow {
    Q_OBJECT
public:
    using FixedWindow::FixedWindow;

    // Does nothing while the window is visible. Otherwise runs the window's
    // reset (a failure is reported while the window is still hidden) and then
    // shows it.
    void showFromMainWindow();

protected:
    virtual void FormShow() {}
    // Shows the character's part of this window again; runs after every rule,
    // also one that failed halfway, so the window shows what the rule left.
    virtual void showCharacter() {}
    void runRule(const std::function<void()> &rule);
    // The control that has the keyboard focus whenever the window is shown.
    void setFirstControl(QWidget *control) { m_firstControl = control; }

private:
    QWidget *m_firstControl = nullptr;
};

} // namespace wyrmholt::ui
