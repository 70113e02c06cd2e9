#include "rules/RandomSource.h"

#include <QTime>

namespace wyrmholt {

namespace {

std::uint32_t millisecondOfDay()
{
    return static_cast<std::uint32_t>(QTime::currentTime().msecsSinceStartOfDay());
}

} // namespace

std::int32_t SeededRandomSource::drawBelow(std::int32_t n)
{
    // Rejection keeps every value equally likely: draws from the incomplete
    // last block of n values are thrown away.
    const auto range = static_cast<std::uint64_t>(n);
    const std::uint64_t span = std::uint64_t{1} << 32;
    const std::uint64_t accepted = span - span % range;
    std::uint64_t draw = 0;
    do {
        draw = m_engine();
    } while (draw >= accepted);
    return static_cast<std::int32_t>(draw % range);
}

void SeededRandomSource::reseedFromClock()
{
    m_engine.seed(millisecondOfDay());
}

void SeededRandomSource::reseedUniquely()
{
    std::random_device device;
    std::seed_seq seeds{device(), device(), device(), device(), device(), device(), device(), device()};
    m_engine.seed(seeds);
}

void SeededRandomSource::seedWith(std::uint32_t seed)
{
    m_engine.seed(seed);
}

} // namespace wyrmholt
