#pragma once

#include "rules/Character.h"
#include "ui/Widgets.h"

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

// What the three selection windows share: the character they choose for, the
// catalogue they loaded last, and a catalogue list whose selected line ">>"
// takes into a chosen list, with "OK" to hide the window.
class SelectionWindow : public SecondaryWindow {
    Q_OBJECT
public:
    SelectionWindow(const QString &caption, int clientWidth, int clientHeight, FirstPosition firstPosition,
                    Character &character)
        : SecondaryWindow(caption, clientWidth, clientHeight, firstPosition), m_character(character)
    {}

protected:
    // Tab order and first control, the catalogue list then the chosen one;
    // Return or Enter in the catalogue list takes as ">>" does and Escape is
    // "OK". Called once the buttons have their handlers.
    void joinControls(ListBox *catalogue, SpeedButton *take, ListBox *chosen, SpeedButton *ok);

    Character &m_character;
    QStringList m_catalogue;
};

} // namespace wyrmholt::ui
