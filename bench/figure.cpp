// One preset figure drawn unpaced on the default device, as the state loop draws it; and the
// same while the surface keeps its record for a vector picture (--svg, --pdf), wiped before each
// drawing as the plot window is.

#include <benchmark/benchmark.h>

#include "figure/casi.h"
#include "figure/dislissa.h"
#include "figure/periodo.h"
#include "preset.h"
#include "surface/scene_record.h"

namespace {

void BM_DISLISSA(benchmark::State& state) {
    open_on_preset(2);
    for (auto _ : state) DISLISSA();
    const auto closing = PERIODO(TABCASI[CASONUM].SENO1.OMEGA, TABCASI[CASONUM].SENO2.OMEGA);
    const double passes = closing ? static_cast<double>(pass_count(*closing)) : 0;
    state.counters["passes"] = passes;
    state.counters["passes/s"] = benchmark::Counter(passes, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_DISLISSA_Recorded(benchmark::State& state) {
    open_on_preset(2);
    gfx::keep_scene_record(true);
    for (auto _ : state) {
        CLEARVIEWPORT();
        DISLISSA();
    }
    gfx::keep_scene_record(false);
}

}  // namespace

BENCHMARK(BM_DISLISSA)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK(BM_DISLISSA_Recorded)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);
