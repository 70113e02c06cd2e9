#pragma once

#include "rules/Character.h"
#include "ui/SecondaryWindow.h"

namespace wyrmholt::ui {

// Weapon proficiencies: the sorted catalogue from "weapon.txt" and the chosen
// weapons, one slot each, repeats allowed.
class TForm4 : public SecondaryWindow {
    Q_OBJECT
public:
    explicit TForm4(Character &character);

    FitLabel *Label1;
    FitLabel *Label2;
    FitLabel *slotlab;
    ListBox *weaplist1;
    SpeedButton *addbut;
    SpeedButton *clearbut;
    SpeedButton *SpeedButton3;
    ListBox *weaplist2;

protected:
    void FormShow() override;
    void placeOnFirstShow() override;

private:
    void showCharacter() override;
    void addbutClick();
    void clearbutClick();
    void SpeedButton3Click();

    Character &m_character;
    QStringList m_catalogue;
};

} // namespace wyrmholt::ui
