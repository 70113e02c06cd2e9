#include "ui/Unit4.h"

#include "catalogue/WeaponSelection.h"
#include "ui/ActionTable.h"
#include "ui/widgets/ControlFactories.h"

namespace wyrmholt::ui {

TForm4::TForm4(Character &character)
    : SelectionWindow(QStringLiteral("Weapon Profiencies"), 377, 202, FirstPosition::at({270, 202}), character)
{
    setObjectName(QStringLiteral("Form4"));
    const QFont bold = windowFont(Weight::Bold);
    const QFont regular = windowFont(Weight::Regular);
    Label1 = named(new FitLabel(this, QStringLiteral("Weapons"), {48, 5}, bold), "Label1");
    Label2 = named(new FitLabel(this, QStringLiteral("Slots remaining"), {240, 5}, bold), "Label2");
    slotlab = named(new FitLabel(this, m_character.weaponSlots, {336, 5}, bold), "slotlab");
    weaplist1 = named(new ListBox(this, {0, 24, 161, 177}, regular), "weaplist1");
    addbut = named(new SpeedButton(this, buttonCaption(ActionId::Take), {168, 40, 41, 33}, bold), "addbut");
    clearbut = named(new SpeedButton(this, buttonCaption(ActionId::Clear), {168, 96, 41, 33}, bold), "clearbut");
    SpeedButton3 = named(new SpeedButton(this, buttonCaption(ActionId::Ok), {168, 152, 41, 33}, bold), "SpeedButton3");
    weaplist2 = named(new ListBox(this, {216, 24, 161, 177}, regular), "weaplist2");

    weaplist1->setAccessibleName(QStringLiteral("Weapon catalogue"));
    weaplist2->setAccessibleName(QStringLiteral("Chosen weapons"));

    joinControls(weaplist1, weaplist2, {addbut, [this] { addbutClick(); }}, {clearbut, [this] { clearbutClick(); }},
                 {SpeedButton3, [this] { SpeedButton3Click(); }});
    showCharacter();
}

void TForm4::showCharacter()
{
    weaplist1->replaceDroppingSelection(m_catalogue);
    slotlab->setText(m_character.weaponSlots);
    weaplist2->appendKeepingSelection(m_character.weaponChosen);
}

void TForm4::FormShow()
{
    runRule([this] { WeaponSelection::loadCatalogueAndResetSlots(m_character, m_catalogue); });
}

void TForm4::addbutClick()
{
    runRule([this] { WeaponSelection::take(m_character, weaplist1->selectedLine()); });
}

void TForm4::clearbutClick()
{
    runRule([this] { WeaponSelection::clear(m_character); });
}

void TForm4::SpeedButton3Click()
{
    hide();
}

} // namespace wyrmholt::ui
