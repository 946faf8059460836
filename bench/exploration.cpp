// A frame of the exploration as a drift draws it at the display's rate: the whole figure of 3:4,
// the panel and the reading written again, with and without the afterglow.

#include <benchmark/benchmark.h>

#include "exploration/exploration_screen.h"
#include "startup/open_screen.h"

namespace {

void BM_ExplorationFrame(benchmark::State& state) {
    open_screen();
    gfx::ExplorationState figure;
    figure.omega1 = 3;
    figure.omega2 = 4;
    figure.drifting = true;
    // 0: none; 2: a half-life of 1 s.
    figure.persistence_index = static_cast<int>(state.range(0));
    gfx::ExplorationScreen screen(figure);
    screen.draw();
    double seconds = 0;
    for (auto _ : state) screen.frame(seconds += 1.0 / 60);
    state.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(BM_ExplorationFrame)
    ->Arg(0)
    ->Arg(2)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
