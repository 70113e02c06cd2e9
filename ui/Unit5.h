#pragma once

#include "rules/Character.h"
#include "ui/SecondaryWindow.h"

namespace wyrmholt::ui {

// Equipment: the catalogue from "equip.txt" and the items bought from the purse.
class TForm5 : public SecondaryWindow {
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
    void placeOnFirstShow() override;

private:
    void showCharacter() override;
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();

    Character &m_character;
    QStringList m_catalogue;
};

} // namespace wyrmholt::ui
