#pragma once

#include "ui/SecondaryWindow.h"
#include "ui/widgets/FitLabel.h"
#include "ui/widgets/SpeedButton.h"

namespace wyrmholt::ui {

// The About box.
class TForm2 : public SecondaryWindow {
    Q_OBJECT
public:
    TForm2();

    FitLabel *Label1;
    FitLabel *Label2;
    FitLabel *Label3;
    SpeedButton *SpeedButton1;

private:
    void SpeedButton1Click();
};

} // namespace wyrmholt::ui
