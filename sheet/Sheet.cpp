#include "sheet/Sheet.h"

#include <QString>
#include <QStringList>
#include <array>
#include <charconv>

using namespace Qt::StringLiterals;

namespace wyrmholt {

namespace {

using Kind = SheetLine::Kind;

// In the order of the enumerations.
constexpr std::array<QStringView, 5> raceNames{u"Human", u"Elf", u"Gnome", u"Halfling", u"Half-Elf"};
constexpr std::array<QStringView, 4> classNames{u"Fighter", u"Thief", u"Mage", u"Priest"};

// By law axis, then moral axis; "chaotic" is spelt with a small c.
constexpr std::array<std::array<QStringView, 3>, 3> alignmentNames{{
    {u"Lawful Good", u"Lawful Neutral", u"Lawful Evil"},
    {u"Neutral Good", u"True Neutral", u"Neutral Evil"},
    {u"chaotic Good", u"chaotic Neutral", u"chaotic Evil"},
}};

// Each name padded to 33 characters, then ": ".
constexpr std::array<QLatin1StringView, 5> savingThrowLabels{
    "Paralyzation, Poison, Death Magic: "_L1, "Rod, Staff, Wand                 : "_L1,
    "Petrification, Polymorph         : "_L1, "Breath Weapon                    : "_L1,
    "Spell                            : "_L1,
};

SheetLine tags(Kind kind, QLatin1StringView markup)
{
    return {kind, markup, {}, {}, {}};
}

SheetLine labelled(QLatin1StringView label, QStringView value)
{
    return {Kind::Labelled, {}, label, value, {}};
}

SheetLine heading(QStringView title)
{
    return {Kind::Heading, "<h3>"_L1, {}, title, "</h3>"_L1};
}

SheetLine lineBreak()
{
    return tags(Kind::Break, "<br>"_L1);
}

// The items of a list, numbered from 0.
void forEachItem(const QStringList &items, const std::function<void(const SheetLine &)> &line)
{
    // The digits of any qsizetype, then ". ".
    char lead[24];
    for (qsizetype i = 0; i < items.size(); ++i) {
        char *end = std::to_chars(lead, lead + 20, i).ptr;
        *end++ = '.';
        *end++ = ' ';
        line({Kind::Item, {}, QLatin1StringView(lead, end), items[i], {}});
    }
}

} // namespace

Sheet::Sheet(const Character &character)
    : m_character(character), m_thac0(ClassTables::thac0(character.charClass, character.levelNumber())),
      m_saveRow(ClassTables::saveRow(character.charClass, character.levelNumber()))
{}

void Sheet::forEachLine(const std::function<void(const SheetLine &line)> &line) const
{
    const Character &c = m_character;
    line(tags(Kind::PageHead, "<html><head>"_L1));
    line(tags(Kind::PageHead, "<title>---CHARACTER GENERATOR---</title>"_L1));
    line(tags(Kind::PageHead, "</head><body bgcolor=\"white\">"_L1));
    line(tags(Kind::PageHead, "<center><h2>"_L1));
    line({Kind::Name, {}, {}, c.name, "</h2></center>"_L1});
    line({Kind::Labelled, "<pre>"_L1, "Character Level: "_L1, c.level, {}});
    line(labelled("Hit Points: "_L1, c.hitPoints));
    line(labelled("THAC0: "_L1, QString::number(m_thac0)));
    line(labelled("Money: "_L1, c.money + " GP"_L1));
    line({Kind::Break, {}, {}, u" ", {}});
    line(heading(u"-Ability Scores-"));
    line(labelled("STRENGTH:     "_L1, c.strength));
    line(labelled("DEXTERITY:    "_L1, c.dexterity));
    line(labelled("CONSTITUTION: "_L1, c.constitution));
    line(labelled("INTELLIGENCE: "_L1, c.intelligence));
    line(labelled("WISDOM:       "_L1, c.wisdom));
    line(labelled("CHARISMA:     "_L1, c.charisma));
    line(lineBreak());
    line(labelled("Character Race: "_L1, raceNames[std::size_t(c.race)]));
    line(labelled("Character Class: "_L1, classNames[std::size_t(c.charClass)]));
    line(labelled("Alignment: "_L1, alignmentNames[std::size_t(c.law)][std::size_t(c.moral)]));
    line(lineBreak());
    line(heading(u"-Weapon Profiencies-"));
    forEachItem(c.weaponChosen, line);
    line(lineBreak());
    line(lineBreak());
    line(heading(u"-Nonweapon Profiencies-"));
    forEachItem(c.nonweaponChosen, line);
    line(lineBreak());
    line(heading(u"-Saving Throws-"));
    if (m_saveRow) {
        for (std::size_t i = 0; i < savingThrowLabels.size(); ++i)
            line(labelled(savingThrowLabels[i], QString::number((*m_saveRow)[i])));
    }
    line(lineBreak());
    line(heading(u"-Equipment-"));
    forEachItem(c.equipmentChosen, line);
    line(lineBreak());
    line(tags(Kind::Closing, "</body></html>"_L1));
}

} // namespace wyrmholt
