#pragma once

#include <cstdint>
#include <random>

namespace wyrmholt {

// The program's one pseudo-random generator, behind an interface so that
// tests can script the draws.
class RandomSource {
public:
    virtual ~RandomSource() = default;

    // A whole number from 0 to n - 1, each with equal chance; n is at least 1.
    virtual std::int32_t drawBelow(std::int32_t n) = 0;

    virtual void reseedFromClock() = 0;

    // Seeds from a source that differs on every call, for a whole character
    // made in one step: the clock's millisecond would repeat within a batch.
    virtual void reseedUniquely() = 0;

    // Seeds with a number the user chose, so that the same draws follow
    // whenever that number is given again.
    virtual void seedWith(std::uint32_t seed) = 0;
};

// Starts from the same state on every run, so that the draws before the first
// reseed repeat from run to run.
class SeededRandomSource final : public RandomSource {
public:
    static constexpr std::uint32_t startSeed = 0;

    std::int32_t drawBelow(std::int32_t n) override;
    // Seeds with the milliseconds since local midnight.
    void reseedFromClock() override;
    // Seeds the whole state from the system's random device.
    void reseedUniquely() override;
    void seedWith(std::uint32_t seed) override;

private:
    std::mt19937 m_engine{startSeed};
};

} // namespace wyrmholt
