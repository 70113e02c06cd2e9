#pragma once

#include "rules/Character.h"
#include "ui/ListBox.h"
#include "ui/SecondaryWindow.h"
#include "ui/Widgets.h"

#include <QStringList>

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

protected:
    // Tab order and first control, the catalogue list then the chosen one;
    // Return or Enter in the catalogue list takes as ">>" does and Escape is
    // "OK". Called once the buttons have their handlers.
    void joinControls(ListBox *catalogue, SpeedButton *take, ListBox *chosen, SpeedButton *ok);

    Character &m_character;
    QStringList m_catalogue;
};

} // namespace wyrmholt::ui
