#pragma once

#include "ui/SelectionWindow.h"
#include "ui/widgets/FitLabel.h"
#include "ui/widgets/SpeedButton.h"

namespace wyrmholt::ui {

// Weapon proficiencies: the sorted catalogue from "weapon.txt" and the chosen
// weapons, one slot each, repeats allowed.
class TForm4 : public SelectionWindow {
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

private:
    void showCharacter() override;
    void addbutClick();
    void clearbutClick();
    void SpeedButton3Click();
};

} // namespace wyrmholt::ui
