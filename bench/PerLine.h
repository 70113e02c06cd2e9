#pragma once

#include <benchmark/benchmark.h>

// Reports the time per line of the benchmark's argument in a "per_line"
// column, and the argument as the n of a complexity fit.
inline void perLine(benchmark::State &state)
{
    const auto lines = state.range(0);
    state.SetComplexityN(lines);
    state.counters["per_line"] =
        benchmark::Counter(double(lines), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
