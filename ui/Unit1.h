#pragma once

#include "rules/Character.h"
#include "ui/Dialogs.h"
#include "ui/widgets/FitLabel.h"
#include "ui/widgets/FixedWindow.h"
#include "ui/widgets/SpeedButton.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>

#include <functional>
#include <memory>
#include <vector>

class QPrinter;

namespace wyrmholt {
class Sheet;
}

// The main window, and the windows its buttons show as it knows them.
namespace wyrmholt::ui {

class SecondaryWindow;
class SelectionWindow;

// The windows behind the main window's buttons.
struct SecondaryWindows {
    SelectionWindow *nonweapon = nullptr; // "Profiencies"
    SelectionWindow *weapons = nullptr; // "Weapons"
    SelectionWindow *equipment = nullptr; // "Equipment"
    SecondaryWindow *about = nullptr; // "About"
};

// The main window: name, level, race, class, alignment, abilities and hit
// points, and the buttons that open the other windows and save the sheet.
class TForm1 : public FixedWindow {
    Q_OBJECT
public:
    explicit TForm1(Character &character);
    ~TForm1() override;

    void setSecondaryWindows(const SecondaryWindows &windows) { m_windows = windows; }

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
    // Every action of the window with its key, in the order of the key table:
    // the right mouse button on the window, the Menu key and Shift+F10 open it.
    // Made when it first opens; the keys work from the start.
    QMenu *actionMenu = nullptr;

Q_SIGNALS:
    // The main window has closed: the program ends.
    void closed();

protected:
    void closeEvent(QCloseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void buildActions();
    void showActionMenu(QPoint globalPosition);
    QPoint keyboardMenuPosition() const;
    QPrinter &printer();
    void buildChoiceBoxes();
    void connectCharacter();
    void showAbilities();
    void showWholeCharacter();

    void rollbtnClick();
    void hpsbtnClick();
    void randomCharacterClick();
    void btnSaveClick();
    void printClick();
    void printPreviewClick();
    // The print dialog over `parent`, then the print; whether it printed.
    bool printFromDialog(QWidget *parent, const Sheet &sheet);
    void btnExitClick();
    void profbutClick();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton1Click();

    Character &m_character;
    SecondaryWindows m_windows;
    // The entries of the action menu, in its order.
    QList<QAction *> m_menuActions;
    // Each selects the radio button of one choice of the character.
    std::vector<std::function<void()>> m_choiceShows;
    // Made at the first print, as finding the printers takes a while; keeps
    // the user's choices in the print dialog for the rest of the run.
    std::unique_ptr<QPrinter> m_printer;
};

} // namespace wyrmholt::ui
