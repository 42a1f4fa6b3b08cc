#pragma once
// How a benchmark states its goal: a counter "goal" with the figure divided by the goal, so a value
// under 1 meets it.
#include <benchmark/benchmark.h>

#include <chrono>

namespace bench {

// Runs body once an iteration and reports the mean wall time of an iteration against the goal.
template <class Body>
void TimeAgainstGoal(benchmark::State& state, double goalSeconds, Body body) {
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) body();
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    if (state.iterations() > 0 && goalSeconds > 0)
        state.counters["goal"] = spent.count() / static_cast<double>(state.iterations()) / goalSeconds;
}

inline void ReportGoal(benchmark::State& state, double figure, double goal) { state.counters["goal"] = figure / goal; }

} // namespace bench
