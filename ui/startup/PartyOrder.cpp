/*
 * Turns the party options of the command line into a PartyOrder. partyOptions() gives the parser
 * its definitions, and readPartyOrder() looks the values up in the parsed result by the same name
 * constants, so the two cannot drift apart. Seed, races, classes and file names are checked in
 * that order; the first unusable value ends the reading with its complaint and leaves the later
 * fields at their defaults. The race and class tables serve both to recognise typed words and to
 * list the valid ones in a complaint.
 */
#include "ui/startup/PartyOrder.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <limits>
#include <utility>

namespace wyrmholt::ui {

namespace {

const QString seedName = QStringLiteral("seed");
const QString raceName = QStringLiteral("race");
const QString className = QStringLiteral("class");
const QString namesName = QStringLiteral("names");
const QString pdfName = QStringLiteral("pdf");

// As the main window's choice boxes name them, in their order.
constexpr std::array<std::pair<QStringView, Race>, 5> races{{{u"Human", Race::Human},
                                                             {u"Elf", Race::Elf},
                                                             {u"Gnome", Race::Gnome},
                                                             {u"Halfling", Race::Halfling},
                                                             {u"Half-Elf", Race::HalfElf}}};
constexpr std::array<std::pair<QStringView, CharClass>, 4> classes{{{u"Fighter", CharClass::Fighter},
                                                                    {u"Thief", CharClass::Thief},
                                                                    {u"Mage", CharClass::Mage},
                                                                    {u"Priest", CharClass::Priest}}};

// "Fighter, Thief, Mage or Priest".
template <typename Names>
QString choiceList(const Names &names)
{
    QStringList words;
    for (const auto &[name, value] : names)
        words << name.toString();
    // Taken off before the others are joined, so that it can follow " or "; this needs a table
    // with at least one entry.
    const QString last = words.takeLast();
    return words.join(QStringLiteral(", ")) + QStringLiteral(" or ") + last;
}

// The listed choices in the window's order, each once, so that every one has
// the same chance whatever order or repeats the list has; or the first name
// that is none of them.
template <typename Value, std::size_t count>
std::pair<std::vector<Value>, std::optional<QString>>
listedChoices(const QString &list, const std::array<std::pair<QStringView, Value>, count> &names)
{
    // One flag for each table entry: "elf,Human,ELF" sets flags 1, 0 and 1 again, and the walk
    // over the table then gives Human, Elf.
    std::array<bool, count> listed{};
    // Empty parts are kept, so "Elf," or an empty list yields an empty word, which matches no name
    // and is refused. A list that is accepted therefore gives at least one choice.
    for (const QString &typed : list.split(u',')) {
        const QString word = typed.trimmed();
        const auto known = std::find_if(names.cbegin(), names.cend(), [&](const auto &name) {
            return name.first.compare(word, Qt::CaseInsensitive) == 0;
        });
        if (known == names.cend())
            return {{}, typed};
        listed[std::size_t(known - names.cbegin())] = true;
    }
    std::vector<Value> chosen;
    for (std::size_t i = 0; i < count; ++i)
        if (listed[i])
            chosen.push_back(names[i].second);
    return {chosen, std::nullopt};
}

// Decimal digits only, 0 to 4294967295.
std::optional<std::uint32_t> seedNumber(const QString &text)
{
    // Checked before the conversion because toULongLong() would also take " 7" or "+7". The empty
    // text needs its own test, since all_of() is true for it.
    if (text.isEmpty() || !std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    bool ok = false;
    const qulonglong number = text.toULongLong(&ok);
    // A number too long for 64 bits clears ok; 4294967296 still converts, and the limit refuses it
    // before the cast could wrap it to 0.
    if (!ok || number > std::numeric_limits<std::uint32_t>::max())
        return std::nullopt;
    return std::uint32_t(number);
}

} // namespace

QList<QCommandLineOption> partyOptions()
{
    // The third text names the option's value, and giving one is what makes the parser expect a
    // value.
    return {
        {seedName, QStringLiteral("Makes the same party again from N (0 to 4294967295)."), QStringLiteral("N")},
        {raceName, QStringLiteral("Draws their races among these, such as Elf,Human."), QStringLiteral("LIST")},
        {className, QStringLiteral("Draws their classes among these, such as Fighter,Mage."), QStringLiteral("LIST")},
        {namesName, QStringLiteral("Names them from the lines of FILE."), QStringLiteral("FILE")},
        {pdfName, QStringLiteral("Also prints the whole party into the PDF file FILE."), QStringLiteral("FILE")},
    };
}

PartyOrderReading readPartyOrder(const QCommandLineParser &parser)
{
    PartyOrderReading reading;
    // Refers into the result, so a return with a complaint still carries the fields read before
    // it; callers have to look at the complaint first.
    PartyOrder &order = reading.order;
    if (parser.isSet(seedName)) {
        // For a repeated option value() gives the last one: "--seed 1 --seed 2" reads 2, and
        // repeated race or class lists are not merged.
        const QString typed = parser.value(seedName);
        order.order.seed = seedNumber(typed);
        if (!order.order.seed) {
            reading.complaint = QStringLiteral("invalid seed '%1' (a whole number from 0 to %2)")
                                    .arg(typed)
                                    .arg(std::numeric_limits<std::uint32_t>::max());
            return reading;
        }
    }
    if (parser.isSet(raceName)) {
        auto [chosen, unknown] = listedChoices(parser.value(raceName), races);
        if (unknown) {
            reading.complaint = QStringLiteral("unknown race '%1' (%2)").arg(*unknown, choiceList(races));
            return reading;
        }
        order.order.races = std::move(chosen);
    }
    if (parser.isSet(className)) {
        auto [chosen, unknown] = listedChoices(parser.value(className), classes);
        if (unknown) {
            reading.complaint = QStringLiteral("unknown class '%1' (%2)").arg(*unknown, choiceList(classes));
            return reading;
        }
        order.order.classes = std::move(chosen);
    }
    // An empty file name means "none" in PartyOrder, so "--pdf=" would otherwise pass for an
    // option that was not given.
    for (const QString &file : {namesName, pdfName})
        if (parser.isSet(file) && parser.value(file).isEmpty()) {
            reading.complaint = QStringLiteral("missing file name after '--%1'").arg(file);
            return reading;
        }
    // An option that was not given reads as empty here, which is the "none" of both fields. The
    // files are not opened at this point.
    order.namesFile = parser.value(namesName);
    order.pdfFile = parser.value(pdfName);
    return reading;
}

} // namespace wyrmholt::ui
