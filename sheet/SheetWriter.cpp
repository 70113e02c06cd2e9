#include "sheet/SheetWriter.h"

#include "rules/ClassTables.h"
#include "sheet/FileReplacement.h"
#include "sheet/SheetBuffer.h"

#include <QStringList>
#include <algorithm>
#include <array>
#include <cstdint>

using namespace Qt::StringLiterals;

namespace wyrmholt::SheetWriter {

namespace {

// Each name is ASCII, written as it stands.
QLatin1StringView raceName(Race race)
{
    switch (race) {
    case Race::Human: return "Human"_L1;
    case Race::Elf: return "Elf"_L1;
    case Race::Gnome: return "Gnome"_L1;
    case Race::Halfling: return "Halfling"_L1;
    case Race::HalfElf: return "Half-Elf"_L1;
    }
    return {};
}

QLatin1StringView className(CharClass charClass)
{
    switch (charClass) {
    case CharClass::Fighter: return "Fighter"_L1;
    case CharClass::Thief: return "Thief"_L1;
    case CharClass::Mage: return "Mage"_L1;
    case CharClass::Priest: return "Priest"_L1;
    }
    return {};
}

QLatin1StringView lawName(LawAxis law)
{
    switch (law) {
    case LawAxis::Lawful: return "Lawful"_L1;
    case LawAxis::Neutral: return "Neutral"_L1;
    case LawAxis::Chaotic: return "chaotic"_L1;
    }
    return {};
}

QLatin1StringView moralName(MoralAxis moral)
{
    switch (moral) {
    case MoralAxis::Good: return "Good"_L1;
    case MoralAxis::Neutral: return "Neutral"_L1;
    case MoralAxis::Evil: return "Evil"_L1;
    }
    return {};
}

constexpr std::array<QLatin1StringView, 5> savingThrowNames{
    "Paralyzation, Poison, Death Magic"_L1,
    "Rod, Staff, Wand"_L1,
    "Petrification, Polymorph"_L1,
    "Breath Weapon"_L1,
    "Spell"_L1,
};
constexpr qsizetype savingThrowNameWidth = 33;

SheetBuffer &line(SheetBuffer &sheet, QLatin1StringView ascii)
{
    return (sheet << ascii).endLine();
}

// The numbers 0, 1, 2 ... as decimal digits, counted up a digit at a time
// rather than divided out for each line of a list.
class DecimalCounter {
public:
    DecimalCounter() { m_digits.fill('0'); }

    QLatin1StringView digits() const { return {m_digits.data() + m_first, m_digits.data() + m_digits.size()}; }

    void next()
    {
        for (std::size_t i = m_digits.size(); i-- > 0;) {
            if (m_digits[i] != '9') {
                ++m_digits[i];
                m_first = std::min(m_first, i);
                return;
            }
            m_digits[i] = '0';
        }
    }

private:
    std::array<char, 20> m_digits; // as many as a qsizetype has
    std::size_t m_first = m_digits.size() - 1;
};

void appendNumbered(SheetBuffer &sheet, const QStringList &items)
{
    DecimalCounter number;
    for (const QString &item : items) {
        sheet.numberedLine(number.digits(), item);
        number.next();
    }
}

void appendSavingThrows(SheetBuffer &sheet, const Character &character)
{
    const auto row = ClassTables::saveRow(character.charClass, character.levelNumber());
    if (!row)
        return;
    for (std::size_t i = 0; i < savingThrowNames.size(); ++i) {
        const QLatin1StringView name = savingThrowNames[i];
        (sheet << name).padTo(savingThrowNameWidth, name.size());
        (sheet << ": "_L1 << std::int64_t((*row)[i])).endLine();
    }
}

} // namespace

QByteArray sheetBytes(const Character &c)
{
    SheetBuffer sheet(c);
    line(sheet, "<html><head>"_L1);
    line(sheet, "<title>---CHARACTER GENERATOR---</title>"_L1);
    line(sheet, "</head><body bgcolor=\"white\">"_L1);
    line(sheet, "<center><h2>"_L1);
    (sheet << QStringView(c.name) << "</h2></center>"_L1).endLine();
    (sheet << "<pre>Character Level: "_L1 << QStringView(c.level)).endLine();
    (sheet << "Hit Points: "_L1 << QStringView(c.hitPoints)).endLine();
    (sheet << "THAC0: "_L1 << std::int64_t(ClassTables::thac0(c.charClass, c.levelNumber()))).endLine();
    (sheet << "Money: "_L1 << QStringView(c.money) << " GP"_L1).endLine();
    line(sheet, " "_L1);
    line(sheet, "<h3>-Ability Scores-</h3>"_L1);
    (sheet << "STRENGTH:     "_L1 << QStringView(c.strength)).endLine();
    (sheet << "DEXTERITY:    "_L1 << QStringView(c.dexterity)).endLine();
    (sheet << "CONSTITUTION: "_L1 << QStringView(c.constitution)).endLine();
    (sheet << "INTELLIGENCE: "_L1 << QStringView(c.intelligence)).endLine();
    (sheet << "WISDOM:       "_L1 << QStringView(c.wisdom)).endLine();
    (sheet << "CHARISMA:     "_L1 << QStringView(c.charisma)).endLine();
    line(sheet, "<br>"_L1);
    (sheet << "Character Race: "_L1 << raceName(c.race)).endLine();
    (sheet << "Character Class: "_L1 << className(c.charClass)).endLine();
    if (c.law == LawAxis::Neutral && c.moral == MoralAxis::Neutral)
        line(sheet, "Alignment: True Neutral"_L1);
    else
        (sheet << "Alignment: "_L1 << lawName(c.law) << " "_L1 << moralName(c.moral)).endLine();
    line(sheet, "<br>"_L1);
    line(sheet, "<h3>-Weapon Profiencies-</h3>"_L1);
    appendNumbered(sheet, c.weaponChosen);
    line(sheet, "<br>"_L1);
    line(sheet, "<br>"_L1);
    line(sheet, "<h3>-Nonweapon Profiencies-</h3>"_L1);
    appendNumbered(sheet, c.nonweaponChosen);
    line(sheet, "<br>"_L1);
    line(sheet, "<h3>-Saving Throws-</h3>"_L1);
    appendSavingThrows(sheet, c);
    line(sheet, "<br>"_L1);
    line(sheet, "<h3>-Equipment-</h3>"_L1);
    appendNumbered(sheet, c.equipmentChosen);
    line(sheet, "<br>"_L1);
    line(sheet, "</body></html>"_L1);
    return sheet.take();
}

void saveSheet(const QString &path, const Character &character)
{
    replaceFileContents(path, sheetBytes(character));
}

} // namespace wyrmholt::SheetWriter
