#include "ui/Unit5.h"

#include "catalogue/EquipmentPurchase.h"
#include "ui/ActionTable.h"
#include "ui/widgets/ControlFactories.h"

namespace wyrmholt::ui {

TForm5::TForm5(Character &character)
    : SelectionWindow(QStringLiteral("Equpment"), 489, 242, FirstPosition::at({200, 136}), character)
{
    setObjectName(QStringLiteral("Form5"));
    const QFont bold = windowFont(Weight::Bold);
    const QFont regular = windowFont(Weight::Regular);
    Label1 = named(new FitLabel(this, QStringLiteral("Equpment"), {56, 8}, bold), "Label1");
    eqlist1 = named(new ListBox(this, {0, 32, 209, 209}, regular), "eqlist1");
    SpeedButton1 =
        named(new SpeedButton(this, buttonCaption(ActionId::Take), {216, 40, 57, 41}, windowFont(Weight::Bold, 13)),
              "SpeedButton1");
    SpeedButton2 =
        named(new SpeedButton(this, buttonCaption(ActionId::Clear), {216, 112, 57, 41}, bold), "SpeedButton2");
    SpeedButton3 = named(new SpeedButton(this, buttonCaption(ActionId::Ok), {216, 184, 57, 41}, bold), "SpeedButton3");
    Label2 = named(new FitLabel(this, QStringLiteral("Money remaining:"), {256, 8}, bold), "Label2");
    moneylab = named(new FitLabel(this, m_character.money, {360, 8}, bold), "moneylab");
    Label4 = named(new FitLabel(this, QStringLiteral("GP"), {392, 8}, bold), "Label4");
    eqlist2 = named(new ListBox(this, {280, 32, 209, 209}, regular), "eqlist2");

    eqlist1->setAccessibleName(QStringLiteral("Equipment catalogue"));
    eqlist2->setAccessibleName(QStringLiteral("Bought equipment"));

    joinControls(eqlist1, eqlist2, {SpeedButton1, [this] { SpeedButton1Click(); }},
                 {SpeedButton2, [this] { SpeedButton2Click(); }}, {SpeedButton3, [this] { SpeedButton3Click(); }});
    showCharacter();
}

void TForm5::showCharacter()
{
    eqlist1->replaceDroppingSelection(m_catalogue);
    moneylab->setText(m_character.money);
    eqlist2->appendKeepingSelection(m_character.equipmentChosen);
}

void TForm5::FormShow()
{
    runRule([this] { EquipmentPurchase::loadCatalogueAndRollPurse(m_character, m_catalogue); });
}

void TForm5::SpeedButton1Click()
{
    runRule([this] { EquipmentPurchase::buy(m_character, eqlist1->selectedLine()); });
}

void TForm5::SpeedButton2Click()
{
    runRule([this] { EquipmentPurchase::clear(m_character); });
}

void TForm5::SpeedButton3Click()
{
    hide();
}

} // namespace wyrmholt::ui
