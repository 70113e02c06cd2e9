#include "ui/Unit3.h"

#include "catalogue/NonweaponSelection.h"
#include "ui/ActionTable.h"
#include "ui/widgets/ControlFactories.h"

namespace wyrmholt::ui {

TForm3::TForm3(Character &character)
    : SelectionWindow(QStringLiteral("Nonweapon Profiencies"), 312, 164, FirstPosition::centred(), character)
{
    setObjectName(QStringLiteral("Form3"));
    const QFont bold = windowFont(Weight::Bold);
    const QFont regular = windowFont(Weight::Regular);
    Label1 = named(new FitLabel(this, QStringLiteral("Profiencies"), {32, 8}, bold), "Label1");
    proflist = named(new ListBox(this, {4, 28, 117, 129}, regular), "proflist");
    addprofbut = named(new SpeedButton(this, buttonCaption(ActionId::Take), {128, 36, 41, 25}, bold), "addprofbut");
    Label2 = named(new FitLabel(this, QStringLiteral("Slots remaining:"), {192, 12}, bold), "Label2");
    slotslab = named(new FitLabel(this, m_character.nonweaponSlots, {284, 12}, bold), "slotslab");
    ListBox2 = named(new ListBox(this, {176, 28, 129, 101}, regular), "ListBox2");
    okbut = named(new SpeedButton(this, buttonCaption(ActionId::Ok), {176, 136, 49, 25}, bold), "okbut");
    removeprofbut =
        named(new SpeedButton(this, buttonCaption(ActionId::Clear), {232, 136, 73, 25}, bold), "removeprofbut");

    proflist->setAccessibleName(QStringLiteral("Profiencies"));
    ListBox2->setAccessibleName(QStringLiteral("Chosen proficiencies"));

    joinControls(proflist, ListBox2, {addprofbut, [this] { addprofbutClick(); }},
                 {removeprofbut, [this] { removeprofbutClick(); }}, {okbut, [this] { okbutClick(); }});
    showCharacter();
}

void TForm3::showCharacter()
{
    proflist->replaceDroppingSelection(m_catalogue);
    slotslab->setText(m_character.nonweaponSlots);
    ListBox2->appendKeepingSelection(m_character.nonweaponChosen);
}

void TForm3::FormShow()
{
    runRule([this] { NonweaponSelection::loadCatalogueAndResetSlots(m_character, m_catalogue); });
}

void TForm3::addprofbutClick()
{
    runRule([this] { NonweaponSelection::take(m_character, proflist->selectedLine()); });
}

void TForm3::removeprofbutClick()
{
    runRule([this] { NonweaponSelection::clear(m_character); });
}

void TForm3::okbutClick()
{
    hide();
}

} // namespace wyrmholt::ui
