#pragma once

#include "rules/Character.h"
#include "ui/Dialogs.h"
#include "ui/Widgets.h"

#include <QGroupBox>
#include <QLineEdit>

namespace wyrmholt::ui {

class SecondaryWindow;

// The main window: name, level, race, class, alignment, abilities and hit
// points, and the buttons that open the other windows and save the sheet.
class TForm1 : public FixedWindow {
    Q_OBJECT
public:
    explicit TForm1(Character &character);

    // The windows behind "Profiencies", "Weapons", "Equipment" and "About".
    void setSecondaryWindows(SecondaryWindow *form3, SecondaryWindow *form4, SecondaryWindow *form5,
                             SecondaryWindow *form2);

    FitLabel *namelbl;
    QLineEdit *nameedit;
    FitLabel *Label1;
    QLineEdit *lvledit;
    SpeedButton *hpsbtn;
    FitLabel *hplbl;
    FitLabel *Label2;
    FitLabel *strlbl, *strlab;
    FitLabel *intlbl, *intlab;
    FitLabel *dexlbl, *dexlab;
    FitLabel *wislbl, *wislab;
    FitLabel *conlbl, *conlab;
    FitLabel *chalbl, *chalab;
    SpeedButton *rollbtn;
    QGroupBox *GroupBox1;
    QRadioButton *humrb, *elfrb, *gnomerb, *halflingrb, *helfrb;
    QGroupBox *GroupBox2;
    QRadioButton *fighterrb, *thiefrb, *magerb, *priestrb;
    QGroupBox *GroupBox3;
    QRadioButton *lawrb, *neurb, *charb;
    QGroupBox *GroupBox4;
    QRadioButton *goodrb, *neutrb, *evilrb;
    SpeedButton *profbut;
    SpeedButton *SpeedButton2;
    SpeedButton *SpeedButton3;
    SpeedButton *SpeedButton1;
    SpeedButton *btnSave;
    SpeedButton *btnExit;
    // The save dialog's settings; a confirmed save makes its path the next default.
    SaveDialogRequest sd;

Q_SIGNALS:
    // The main window has closed: the program ends.
    void closed();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildControls();
    void buildChoiceBoxes();
    void connectCharacter();
    void showAbilities();

    void rollbtnClick();
    void hpsbtnClick();
    void btnSaveClick();
    void btnExitClick();
    void profbutClick();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton1Click();

    Character &m_character;
    SecondaryWindow *m_form3 = nullptr;
    SecondaryWindow *m_form4 = nullptr;
    SecondaryWindow *m_form5 = nullptr;
    SecondaryWindow *m_form2 = nullptr;
    bool m_centred = false;
};

} // namespace wyrmholt::ui
