// The timed loop of a benchmark whose run changes the database: each iteration times the run
// alone and then, outside the measure, puts back what it changed, so every run starts from the
// same data.
#pragma once

#include <benchmark/benchmark.h>

#include "bench/support/StatementReplay.h"

namespace bench {

// Times `run` (which returns the rows it read, reported as "rows") in each iteration; `undo`
// runs after each, untimed.
template <class Run, class Undo>
void timeUndoingEachRun(benchmark::State& state, Run&& run, Undo&& undo) {
    for (auto _ : state) {
        state.counters["rows"] = static_cast<double>(run());
        state.PauseTiming();
        undo();
        state.ResumeTiming();
    }
}

// The engine side: times one replay of the recorded statements in each iteration ("rows" read,
// "statements" run); `undo` runs after each, untimed.
template <class Undo>
void timeUndoingEachReplay(benchmark::State& state, StatementReplay& replay, Undo&& undo) {
    timeUndoingEachRun(
        state, [&replay] { return replay.run(); }, undo);
    state.counters["statements"] = static_cast<double>(replay.size());
}

}  // namespace bench
