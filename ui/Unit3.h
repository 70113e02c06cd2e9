#pragma once

#include "ui/SelectionWindow.h"
#include "ui/widgets/FitLabel.h"
#include "ui/widgets/SpeedButton.h"

namespace wyrmholt::ui {

// Nonweapon proficiencies: the catalogue from "prof.txt" and the chosen ones,
// paid for from the slots of the class and level.
class TForm3 : public SelectionWindow {
    Q_OBJECT
public:
    explicit TForm3(Character &character);

    FitLabel *Label1;
    ListBox *proflist;
    SpeedButton *addprofbut;
    FitLabel *Label2;
    FitLabel *slotslab;
    ListBox *ListBox2;
    SpeedButton *okbut;
    SpeedButton *removeprofbut;

protected:
    void FormShow() override;

private:
    void showCharacter() override;
    void addprofbutClick();
    void removeprofbutClick();
    void okbutClick();
};

} // namespace wyrmholt::ui
