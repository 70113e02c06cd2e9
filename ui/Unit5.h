#pragma once

#include "ui/SelectionWindow.h"
#include "ui/widgets/FitLabel.h"
#include "ui/widgets/SpeedButton.h"

namespace wyrmholt::ui {

// Equipment: the catalogue from "equip.txt" and the items bought from the purse.
class TForm5 : public SelectionWindow {
    Q_OBJECT
public:
    explicit TForm5(Character &character);

    FitLabel *Label1;
    ListBox *eqlist1;
    SpeedButton *SpeedButton1;
    SpeedButton *SpeedButton2;
    SpeedButton *SpeedButton3;
    FitLabel *Label2;
    FitLabel *moneylab;
    FitLabel *Label4;
    ListBox *eqlist2;

protected:
    void FormShow() override;

private:
    void showCharacter() override;
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
};

} // namespace wyrmholt::ui
