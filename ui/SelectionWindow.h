#pragma once

#include "rules/Character.h"
#include "ui/SecondaryWindow.h"
#include "ui/widgets/ListBox.h"
#include "ui/widgets/SpeedButton.h"

#include <QStringList>

#include <functional>

namespace wyrmholt::ui {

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

    // The catalogue the window shows, for a rule of the main window that
    // loads it as a showing does; showChanges() then shows what it loaded.
    QStringList &catalogue() { return m_catalogue; }
    // Shows the catalogue and the character's part again, open or hidden.
    void showChanges() { showCharacter(); }

protected:
    // A button of the window and the handler its action runs.
    struct Button {
        SpeedButton *button;
        std::function<void()> handler;
    };

    // Tab order and first control, the catalogue list then the chosen one,
    // and the actions of the three buttons: Return or Enter in the catalogue
    // list takes as ">>" does, Ctrl+Delete is "Clear" and Escape is "OK".
    void joinControls(ListBox *catalogue, ListBox *chosen, Button take, Button clear, Button ok);

    Character &m_character;
    QStringList m_catalogue;
};

} // namespace wyrmholt::ui
