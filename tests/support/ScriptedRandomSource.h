#pragma once

#include "rules/RandomSource.h"

#include <QtTest>
#include <deque>
#include <vector>

// Hands out the given draws in order and records every bound asked for, so a
// test can check both the values used and the order of the draws.
class ScriptedRandomSource final : public wyrmholt::RandomSource {
public:
    explicit ScriptedRandomSource(std::vector<std::int32_t> draws = {}) : m_draws(draws.begin(), draws.end()) {}

    std::int32_t drawBelow(std::int32_t n) override
    {
        bounds.push_back(n);
        if (m_draws.empty()) {
            QTest::qFail("more draws asked for than scripted", __FILE__, __LINE__);
            return 0;
        }
        const std::int32_t draw = m_draws.front();
        m_draws.pop_front();
        return draw;
    }

    void reseedFromClock() override { ++reseeds; }
    void reseedUniquely() override { ++uniqueReseeds; }
    void seedWith(std::uint32_t seed) override { seeds.push_back(seed); }

    std::size_t remaining() const { return m_draws.size(); }

    std::vector<std::int32_t> bounds;
    int reseeds = 0;
    int uniqueReseeds = 0;
    std::vector<std::uint32_t> seeds;

private:
    std::deque<std::int32_t> m_draws;
};
