#include "rules/ClassTables.h"

#include "rules/Int32.h"

#include <span>

namespace wyrmholt::ClassTables {

namespace {

using namespace int32;

// A band covers the levels from `from` up to the next band's start; the last
// band of a class has no upper end.
struct Band {
    std::int32_t from;
    SaveRow row;
};

constexpr Band fighterBands[] = {
    {0, {16, 18, 17, 20, 19}}, {1, {14, 16, 15, 17, 17}}, {3, {13, 15, 14, 16, 16}}, {5, {11, 13, 12, 13, 14}},
    {7, {10, 12, 11, 12, 13}}, {9, {8, 10, 9, 9, 11}},    {11, {7, 9, 8, 8, 10}},    {13, {5, 7, 6, 5, 8}},
    {15, {4, 6, 5, 4, 7}},     {17, {3, 5, 4, 4, 6}},
};
constexpr Band priestBands[] = {
    {1, {10, 14, 13, 16, 15}}, {4, {9, 13, 12, 15, 14}}, {7, {7, 11, 10, 13, 12}}, {10, {6, 10, 9, 12, 11}},
    {13, {5, 9, 8, 11, 10}},   {16, {4, 8, 7, 10, 9}},   {19, {2, 6, 5, 8, 7}},
};
constexpr Band thiefBands[] = {
    {1, {13, 14, 12, 16, 15}}, {5, {12, 12, 11, 15, 13}}, {9, {11, 10, 10, 14, 11}},
    {13, {10, 8, 9, 13, 9}},   {17, {9, 6, 8, 12, 7}},    {21, {8, 4, 7, 11, 5}},
};
constexpr Band mageBands[] = {
    {1, {14, 11, 13, 15, 12}}, {6, {13, 9, 11, 13, 10}}, {11, {11, 7, 9, 11, 8}},
    {16, {10, 5, 7, 9, 6}},    {21, {8, 3, 5, 7, 4}},
};

std::span<const Band> bandsOf(CharClass charClass)
{
    switch (charClass) {
    case CharClass::Fighter: return fighterBands;
    case CharClass::Thief: return thiefBands;
    case CharClass::Mage: return mageBands;
    case CharClass::Priest: return priestBands;
    }
    return fighterBands;
}

std::int32_t sumOfDraws(RandomSource &random, int count, std::int32_t below)
{
    std::int32_t sum = 0;
    for (int i = 0; i < count; ++i)
        sum += random.drawBelow(below);
    return sum;
}

} // namespace

std::int32_t thac0(CharClass charClass, std::int32_t level)
{
    switch (charClass) {
    case CharClass::Fighter: return sub(21, level);
    case CharClass::Thief: return sub(21, div(add(level, 1), 2));
    case CharClass::Priest: return sub(20, mul(2, div(sub(level, 1), 3)));
    case CharClass::Mage: return sub(20, div(sub(level, 1), 3));
    }
    return 20;
}

std::optional<SaveRow> saveRow(CharClass charClass, std::int32_t level)
{
    const auto bands = bandsOf(charClass);
    if (level < bands.front().from)
        return std::nullopt;
    const Band *found = &bands.front();
    for (const Band &band : bands)
        if (level >= band.from)
            found = &band;
    return found->row;
}

std::int32_t nonweaponSlots(CharClass charClass, std::int32_t level)
{
    switch (charClass) {
    case CharClass::Fighter: return div(level, 3) + 3;
    case CharClass::Thief: return div(level, 4) + 3;
    case CharClass::Mage:
    case CharClass::Priest: return div(level, 3) + 4;
    }
    return 0;
}

std::int32_t weaponSlots(CharClass charClass, std::int32_t level)
{
    switch (charClass) {
    case CharClass::Fighter: return div(level, 3) + 4;
    case CharClass::Thief: return div(level, 4) + 2;
    case CharClass::Mage: return div(level, 6) + 1;
    case CharClass::Priest: return div(level, 4) + 2;
    }
    return 0;
}

std::int32_t startingPurse(CharClass charClass, RandomSource &random)
{
    switch (charClass) {
    case CharClass::Fighter: return 10 * sumOfDraws(random, 5, 4);
    case CharClass::Thief: return 10 * sumOfDraws(random, 2, 6);
    case CharClass::Mage: return 10 * (random.drawBelow(4) + 1);
    case CharClass::Priest: return 10 * sumOfDraws(random, 3, 6);
    }
    return 0;
}

} // namespace wyrmholt::ClassTables
