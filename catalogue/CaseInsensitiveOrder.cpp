#include "catalogue/CaseInsensitiveOrder.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

namespace wyrmholt {

namespace {

constexpr char16_t asciiFolded(char16_t unit)
{
    return unit >= u'A' && unit <= u'Z' ? unit + (u'a' - u'A') : unit;
}

constexpr qsizetype keyUnits = 16;
constexpr std::uint64_t undecided = 0xff;

// The first keyUnits units of a text, one byte each from the most significant
// of the first number on: 0 after the text's end, an ASCII unit folded and
// plus one, and `undecided` from the first other unit on, whose order only
// the whole texts can tell (a few fold to ASCII, such as the Kelvin sign to
// "k").
struct PrefixKey {
    std::uint64_t high;
    std::uint64_t low;
};

PrefixKey prefixKey(QStringView text)
{
    std::uint64_t halves[2] = {};
    bool ascii = true;
    for (qsizetype i = 0; i < keyUnits; ++i) {
        std::uint64_t byte = 0;
        if (!ascii)
            byte = undecided;
        else if (i < text.size())
            byte = text[i].unicode() < 0x80 ? asciiFolded(text[i].unicode()) + 1u : undecided;
        ascii = byte != undecided;
        std::uint64_t &half = halves[i / 8];
        half = half << 8 | byte;
    }
    return {halves[0], halves[1]};
}

// Below or above zero when these halves of two keys order their texts, else
// zero. The bytes before the first that differs are equal ASCII units of both
// texts.
int orderOfHalves(std::uint64_t a, std::uint64_t b)
{
    const int shift = 56 - (std::countl_zero(a ^ b) & ~7);
    const std::uint64_t x = (a >> shift) & 0xff;
    const std::uint64_t y = (b >> shift) & 0xff;
    if (x == undecided || y == undecided)
        return 0;
    return x < y ? -1 : 1;
}

int orderOfKeys(const PrefixKey &a, const PrefixKey &b)
{
    if (a.high != b.high)
        return orderOfHalves(a.high, b.high);
    if (a.low != b.low)
        return orderOfHalves(a.low, b.low);
    return 0;
}

} // namespace

void sortIgnoringCase(QStringList &lines)
{
    struct Entry {
        PrefixKey key;
        qsizetype line;
    };
    std::vector<Entry> entries(std::size_t(lines.size()));
    for (qsizetype i = 0; i < lines.size(); ++i)
        entries[std::size_t(i)] = {prefixKey(lines[i]), i};
    std::stable_sort(entries.begin(), entries.end(), [&lines](const Entry &a, const Entry &b) {
        const int byKeys = orderOfKeys(a.key, b.key);
        return (byKeys != 0 ? byKeys : lines[a.line].compare(lines[b.line], Qt::CaseInsensitive)) < 0;
    });
    QStringList sorted;
    sorted.reserve(lines.size());
    for (const Entry &entry : entries)
        sorted.append(lines[entry.line]);
    lines = std::move(sorted);
}

} // namespace wyrmholt
