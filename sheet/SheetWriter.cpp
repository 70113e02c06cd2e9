#include "sheet/SheetWriter.h"

#include "rules/ClassTables.h"
#include "sheet/FileReplacement.h"

#include <QStringList>
#include <array>

namespace wyrmholt::SheetWriter {

namespace {

QString raceName(Race race)
{
    switch (race) {
    case Race::Human: return QStringLiteral("Human");
    case Race::Elf: return QStringLiteral("Elf");
    case Race::Gnome: return QStringLiteral("Gnome");
    case Race::Halfling: return QStringLiteral("Halfling");
    case Race::HalfElf: return QStringLiteral("Half-Elf");
    }
    return {};
}

QString className(CharClass charClass)
{
    switch (charClass) {
    case CharClass::Fighter: return QStringLiteral("Fighter");
    case CharClass::Thief: return QStringLiteral("Thief");
    case CharClass::Mage: return QStringLiteral("Mage");
    case CharClass::Priest: return QStringLiteral("Priest");
    }
    return {};
}

QString alignmentName(LawAxis law, MoralAxis moral)
{
    if (law == LawAxis::Neutral && moral == MoralAxis::Neutral)
        return QStringLiteral("True Neutral");
    QString lawName;
    switch (law) {
    case LawAxis::Lawful: lawName = QStringLiteral("Lawful"); break;
    case LawAxis::Neutral: lawName = QStringLiteral("Neutral"); break;
    case LawAxis::Chaotic: lawName = QStringLiteral("chaotic"); break;
    }
    QString moralName;
    switch (moral) {
    case MoralAxis::Good: moralName = QStringLiteral("Good"); break;
    case MoralAxis::Neutral: moralName = QStringLiteral("Neutral"); break;
    case MoralAxis::Evil: moralName = QStringLiteral("Evil"); break;
    }
    return lawName + u' ' + moralName;
}

void appendNumbered(QStringList &lines, const QStringList &items)
{
    for (qsizetype i = 0; i < items.size(); ++i)
        lines << QString::number(i) + QStringLiteral(". ") + items[i];
}

void appendSavingThrows(QStringList &lines, const Character &character)
{
    static const std::array<QString, 5> names{
        QStringLiteral("Paralyzation, Poison, Death Magic"),
        QStringLiteral("Rod, Staff, Wand"),
        QStringLiteral("Petrification, Polymorph"),
        QStringLiteral("Breath Weapon"),
        QStringLiteral("Spell"),
    };
    const auto row = ClassTables::saveRow(character.charClass, character.levelNumber());
    if (!row)
        return;
    for (std::size_t i = 0; i < names.size(); ++i)
        lines << names[i].leftJustified(33) + QStringLiteral(": ") + QString::number((*row)[i]);
}

} // namespace

QByteArray sheetBytes(const Character &c)
{
    QStringList lines;
    lines << QStringLiteral("<html><head>")
          << QStringLiteral("<title>---CHARACTER GENERATOR---</title>")
          << QStringLiteral("</head><body bgcolor=\"white\">")
          << QStringLiteral("<center><h2>")
          << c.name + QStringLiteral("</h2></center>")
          << QStringLiteral("<pre>Character Level: ") + c.level
          << QStringLiteral("Hit Points: ") + c.hitPoints
          << QStringLiteral("THAC0: ") + QString::number(ClassTables::thac0(c.charClass, c.levelNumber()))
          << QStringLiteral("Money: ") + c.money + QStringLiteral(" GP")
          << QStringLiteral(" ")
          << QStringLiteral("<h3>-Ability Scores-</h3>")
          << QStringLiteral("STRENGTH:     ") + c.strength
          << QStringLiteral("DEXTERITY:    ") + c.dexterity
          << QStringLiteral("CONSTITUTION: ") + c.constitution
          << QStringLiteral("INTELLIGENCE: ") + c.intelligence
          << QStringLiteral("WISDOM:       ") + c.wisdom
          << QStringLiteral("CHARISMA:     ") + c.charisma
          << QStringLiteral("<br>")
          << QStringLiteral("Character Race: ") + raceName(c.race)
          << QStringLiteral("Character Class: ") + className(c.charClass)
          << QStringLiteral("Alignment: ") + alignmentName(c.law, c.moral)
          << QStringLiteral("<br>")
          << QStringLiteral("<h3>-Weapon Profiencies-</h3>");
    appendNumbered(lines, c.weaponChosen);
    lines << QStringLiteral("<br>")
          << QStringLiteral("<br>")
          << QStringLiteral("<h3>-Nonweapon Profiencies-</h3>");
    appendNumbered(lines, c.nonweaponChosen);
    lines << QStringLiteral("<br>")
          << QStringLiteral("<h3>-Saving Throws-</h3>");
    appendSavingThrows(lines, c);
    lines << QStringLiteral("<br>")
          << QStringLiteral("<h3>-Equipment-</h3>");
    appendNumbered(lines, c.equipmentChosen);
    lines << QStringLiteral("<br>")
          << QStringLiteral("</body></html>");

    QByteArray bytes;
    for (const QString &line : lines)
        bytes += line.toUtf8() + "\r\n";
    return bytes;
}

void saveSheet(const QString &path, const Character &character)
{
    replaceFileContents(path, sheetBytes(character));
}

} // namespace wyrmholt::SheetWriter
