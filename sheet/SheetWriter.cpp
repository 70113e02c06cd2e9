#include "sheet/SheetWriter.h"

#include "rules/ClassTables.h"
#include "sheet/FileReplacement.h"

#include <QStringList>
#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <utility>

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

// The sheet's bytes, written once into a buffer reserved up front for the
// longest the sheet can be, so that no text is converted or copied twice.
class SheetBuffer {
public:
    explicit SheetBuffer(const Character &c)
    {
        // Three bytes of UTF-8 at most for each UTF-16 unit of user text, and
        // room for the fixed text, numbers and line ends. Pages of the reserve
        // that are never written cost nothing; a sheet that needs more still
        // gets it (see room).
        constexpr qsizetype fixedAllowance = 4096;
        constexpr qsizetype perListLine = 24; // the number, ". " and the line end
        qsizetype userText = 0;
        for (const QString *text : {&c.name, &c.level, &c.hitPoints, &c.money, &c.strength, &c.dexterity,
                                    &c.constitution, &c.intelligence, &c.wisdom, &c.charisma})
            userText += text->size();
        qsizetype listLines = 0;
        for (const QStringList *list : {&c.weaponChosen, &c.nonweaponChosen, &c.equipmentChosen}) {
            listLines += list->size();
            for (const QString &line : *list)
                userText += line.size();
        }
        m_bytes.resize(fixedAllowance + 3 * userText + perListLine * listLines);
        m_out = m_bytes.data();
    }

    SheetBuffer &operator<<(QLatin1StringView ascii)
    {
        char *out = room(ascii.size());
        m_out = std::copy(ascii.begin(), ascii.end(), out);
        return *this;
    }

    // The same bytes as QString::toUtf8: a surrogate without its partner
    // becomes '?'.
    SheetBuffer &operator<<(QStringView text)
    {
        char *out = room(3 * text.size());
        const char16_t *in = text.utf16();
        const char16_t *const end = in + text.size();
        while (in < end) {
            // Four ASCII units at a time, the usual case.
            while (end - in >= 4) {
                std::uint64_t four = 0;
                std::memcpy(&four, in, sizeof four);
                if (four & 0xff80ff80ff80ff80u)
                    break;
                for (int i = 0; i < 4; ++i)
                    out[i] = char(in[i]);
                in += 4;
                out += 4;
            }
            if (in == end)
                break;
            const char32_t unit = *in++;
            if (unit < 0x80) {
                *out++ = char(unit);
            } else if (unit < 0x800) {
                *out++ = char(0xc0 | (unit >> 6));
                *out++ = char(0x80 | (unit & 0x3f));
            } else if (!QChar::isSurrogate(unit)) {
                *out++ = char(0xe0 | (unit >> 12));
                *out++ = char(0x80 | ((unit >> 6) & 0x3f));
                *out++ = char(0x80 | (unit & 0x3f));
            } else if (QChar::isHighSurrogate(unit) && in < end && QChar::isLowSurrogate(*in)) {
                const char32_t point = QChar::surrogateToUcs4(char16_t(unit), *in++);
                *out++ = char(0xf0 | (point >> 18));
                *out++ = char(0x80 | ((point >> 12) & 0x3f));
                *out++ = char(0x80 | ((point >> 6) & 0x3f));
                *out++ = char(0x80 | (point & 0x3f));
            } else {
                *out++ = '?';
            }
        }
        m_out = out;
        return *this;
    }

    SheetBuffer &operator<<(std::int64_t number)
    {
        constexpr qsizetype mostDigits = 20; // with the sign
        char *out = room(mostDigits);
        m_out = std::to_chars(out, out + mostDigits, number).ptr;
        return *this;
    }

    SheetBuffer &padTo(qsizetype width, qsizetype written)
    {
        if (written < width) {
            char *out = room(width - written);
            m_out = std::fill_n(out, width - written, ' ');
        }
        return *this;
    }

    SheetBuffer &endLine() { return *this << "\r\n"_L1; }

    QByteArray take()
    {
        m_bytes.truncate(m_out - m_bytes.constData());
        m_out = nullptr;
        return std::move(m_bytes);
    }

private:
    // Where the next `most` bytes go.
    char *room(qsizetype most)
    {
        const qsizetype used = m_out - m_bytes.constData();
        if (m_bytes.size() - used < most) {
            m_bytes.resize(std::max(2 * m_bytes.size(), used + most));
            m_out = m_bytes.data() + used;
        }
        return m_out;
    }

    QByteArray m_bytes;
    char *m_out = nullptr;
};

SheetBuffer &line(SheetBuffer &sheet, QLatin1StringView ascii)
{
    return (sheet << ascii).endLine();
}

void appendNumbered(SheetBuffer &sheet, const QStringList &items)
{
    for (qsizetype i = 0; i < items.size(); ++i)
        (sheet << std::int64_t(i) << ". "_L1 << QStringView(items[i])).endLine();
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
