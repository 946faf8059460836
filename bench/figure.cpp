// One preset figure drawn unpaced on the default device, as the state loop draws it.

#include <benchmark/benchmark.h>

#include "figure/casi.h"
#include "figure/dislissa.h"
#include "figure/periodo.h"
#include "figure/stato.h"
#include "platform/device.h"
#include "screens/open_screen.h"
#include "surface/grafica.h"
#include "window/window.h"

namespace {

void BM_DISLISSA(benchmark::State& state) {
    gfx::use_device(nullptr);
    open_screen();
    CASONUM = 2;
    ZOOM = zoom_for(TABCASI[CASONUM]);
    RESETVIEW();
    SETV(VETTFIN[1]);
    for (auto _ : state) DISLISSA();
    const auto closing = PERIODO(TABCASI[CASONUM].SENO1.OMEGA, TABCASI[CASONUM].SENO2.OMEGA);
    const double passes = closing ? static_cast<double>(pass_count(*closing)) : 0;
    state.counters["passes"] = passes;
    state.counters["passes/s"] = benchmark::Counter(passes, benchmark::Counter::kIsIterationInvariantRate);
}

}  // namespace

BENCHMARK(BM_DISLISSA)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);
