#pragma once

#include "rules/Character.h"
#include "rules/ClassTables.h"

#include <QLatin1StringView>
#include <QStringView>
#include <cstdint>
#include <functional>
#include <optional>

// The character sheet described once, line by line: the bytes that Save
// writes and the printed pages are both made from this description.
namespace wyrmholt {

// One line of the sheet. The line's bytes are its tags before, its lead, its
// text and its tags after, in that order; a browser shows its lead and text.
struct SheetLine {
    enum class Kind {
        // The page head and the tags that open the name: nothing shown.
        PageHead,
        // The name, its mark-up shown as a browser shows it, as a centred heading.
        Name,
        // A section heading, such as "-Ability Scores-".
        Heading,
        // A label and its value, such as "Hit Points: 24".
        Labelled,
        // One item of a list: its number, ". " and the item's text.
        Item,
        // An empty line: "<br>", or the single space under the money.
        Break,
        // The closing tags: nothing shown.
        Closing,
    };

    Kind kind;
    // Mark-up before what the line shows; for the page head, the closing tags
    // and "<br>", the whole line.
    QLatin1StringView tagsBefore;
    // Shown before the text: the label with its padding, or the item's
    // number and ". ". A wrapped line goes on under the text that follows it.
    QLatin1StringView lead;
    // The value, the item's text, the name's mark-up or the heading.
    QStringView text;
    // Mark-up after the text.
    QLatin1StringView tagsAfter;
};

// The sheet of a character as it is at the moment it is made: a copy of the
// character, with THAC0 and the saving throws of the level as typed then.
class Sheet {
public:
    // Throws Failure when the level is not a whole number, before any line
    // exists.
    explicit Sheet(const Character &character);

    // Hands every line to `line`, in order. A line's views are only valid
    // during the call.
    void forEachLine(const std::function<void(const SheetLine &line)> &line) const;

private:
    Character m_character;
    std::int32_t m_thac0;
    std::optional<SaveRow> m_saveRow;
};

} // namespace wyrmholt
