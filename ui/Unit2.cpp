#include "ui/Unit2.h"

#include "ui/TableAction.h"
#include "ui/widgets/ControlFactories.h"

namespace wyrmholt::ui {

TForm2::TForm2()
    : SecondaryWindow(QStringLiteral("About Wyrmholt Character Generator"), 253, 111, FirstPosition::at({311, 239}))
{
    setObjectName(QStringLiteral("Form2"));
    setFocusPolicy(Qt::NoFocus);
    const QFont bold = windowFont(Weight::Bold);
    Label1 =
        named(new FitLabel(this, QStringLiteral("Wyrmholt CharGen by the Wyrmholt team"), {32, 8}, bold), "Label1");
    Label2 = named(new FitLabel(this, QStringLiteral("Version: 1.0.2.2"), {80, 32}, bold), "Label2");
    Label3 = named(new FitLabel(this, QStringLiteral("Contact: see the project README"), {32, 56}, bold), "Label3");
    SpeedButton1 =
        named(new SpeedButton(this, buttonCaption(ActionId::AboutOk), {32, 80, 193, 25}, bold), "SpeedButton1");
    SpeedButton1->bindAction(addTableAction(this, ActionId::AboutOk, [this] { SpeedButton1Click(); }));
}

void TForm2::SpeedButton1Click()
{
    hide();
}

} // namespace wyrmholt::ui
