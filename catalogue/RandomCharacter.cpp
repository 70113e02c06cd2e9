#include "catalogue/RandomCharacter.h"

#include "catalogue/EquipmentPurchase.h"
#include "catalogue/NonweaponSelection.h"
#include "catalogue/WeaponSelection.h"
#include "rules/AbilityRoll.h"
#include "rules/Failure.h"
#include "rules/HitPoints.h"

#include <numeric>
#include <utility>
#include <vector>

namespace wyrmholt::RandomCharacter {

namespace {

// The rules of one selection window, as a random character uses them.
struct CatalogueRules {
    void (*clear)(Character &);
    // The catalogue as the window shows it.
    QStringList (*shownCatalogue)();
    // What the window's showing does to the character once the catalogue is
    // loaded: the slots reset or the purse rolled.
    void (*resetAsShown)(Character &);
    // What ">>" runs for the selected line.
    void (*take)(Character &, const std::optional<QString> &line);
};

// Buys as ">>" does, but a price that cannot be read is one more refusal.
void buyUnlessUnreadable(Character &character, const std::optional<QString> &line)
{
    try {
        EquipmentPurchase::buy(character, line);
    } catch (const Failure &) {}
}

// In the order the character takes from them. Clear leaves a fresh
// character's list empty and sets the slots as a showing does.
const std::array<CatalogueRules, 3> catalogueRules{{
    {NonweaponSelection::clear, NonweaponSelection::shownCatalogue, NonweaponSelection::clear,
     NonweaponSelection::take},
    {WeaponSelection::clear, WeaponSelection::shownCatalogue, WeaponSelection::clear, WeaponSelection::take},
    {EquipmentPurchase::clear, EquipmentPurchase::shownCatalogue, EquipmentPurchase::rollPurse, buyUnlessUnreadable},
}};

template <typename Choice, std::size_t count>
Choice drawn(RandomSource &random, const Choice (&choices)[count])
{
    return choices[random.drawBelow(std::int32_t(count))];
}

template <typename Choice>
Choice drawn(RandomSource &random, const std::vector<Choice> &choices)
{
    return choices[std::size_t(random.drawBelow(std::int32_t(choices.size())))];
}

void drawChoicesAndRolls(Character &character, const Order &order)
{
    RandomSource &random = *character.random;
    character.race = drawn(random, order.races);
    character.charClass = drawn(random, order.classes);
    character.law = drawn(random, {LawAxis::Lawful, LawAxis::Neutral, LawAxis::Chaotic});
    character.moral = drawn(random, {MoralAxis::Good, MoralAxis::Neutral, MoralAxis::Evil});
    rollAbilities(character);
    // The abilities are rolled, so the hit points always are too.
    drawHitPoints(character);
}

SelectableLines selectable(const QStringList &lines)
{
    return SelectableLines(lines.begin(), lines.end());
}

// Every line once, in a random order: each draw picks one of the lines not
// offered yet, and the last of those takes its place.
void offerEveryLine(Character &character, const SelectableLines &lines, const CatalogueRules &rules)
{
    std::vector<qsizetype> notOffered(std::size_t(lines.size()));
    std::iota(notOffered.begin(), notOffered.end(), qsizetype{0});
    for (std::size_t left = notOffered.size(); left > 0; --left) {
        const auto picked = std::size_t(character.random->drawBelow(std::int32_t(left)));
        rules.take(character, lines[std::size_t(notOffered[picked])]);
        notOffered[picked] = notOffered[left - 1];
    }
}

} // namespace

void make(Character &character, const Catalogues &catalogues, const Report &report)
{
    character.random->reseedUniquely();
    drawChoicesAndRolls(character, {});
    QStringList *const shown[] = {&catalogues.nonweapon, &catalogues.weapons, &catalogues.equipment};
    for (std::size_t i = 0; i < catalogueRules.size(); ++i) {
        const CatalogueRules &rules = catalogueRules[i];
        rules.clear(character);
        try {
            *shown[i] = rules.shownCatalogue();
        } catch (const Failure &failure) {
            report(failure.text());
            continue;
        }
        rules.resetAsShown(character);
        offerEveryLine(character, selectable(*shown[i]), rules);
    }
}

Batch::Batch(std::shared_ptr<RandomSource> random, Report report, Order order)
    : m_random(std::move(random)), m_report(std::move(report)), m_order(std::move(order))
{
    if (m_order.seed)
        m_random->seedWith(*m_order.seed);
    else
        m_random->reseedUniquely();
}

Character Batch::next(const QString &level)
{
    Character character;
    character.level = level;
    character.random = m_random;
    drawChoicesAndRolls(character, m_order);
    if (!m_catalogues) {
        m_catalogues.emplace();
        for (std::size_t i = 0; i < catalogueRules.size(); ++i) {
            try {
                (*m_catalogues)[i] = selectable(catalogueRules[i].shownCatalogue());
            } catch (const Failure &failure) {
                m_report(failure.text());
            }
        }
    }
    for (std::size_t i = 0; i < catalogueRules.size(); ++i) {
        if (const std::optional<SelectableLines> &lines = (*m_catalogues)[i]) {
            catalogueRules[i].resetAsShown(character);
            offerEveryLine(character, *lines, catalogueRules[i]);
        }
    }
    return character;
}

} // namespace wyrmholt::RandomCharacter
