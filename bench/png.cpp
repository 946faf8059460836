// Writing the screen of a preset figure, as a headless run's --png writes it, to a file.

#include "media/png.h"

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "figure/casi.h"
#include "figure/dislissa.h"
#include "figure/stato.h"
#include "platform/device.h"
#include "screens/open_screen.h"
#include "surface/grafica.h"
#include "window/window.h"

namespace {

void BM_write_png(benchmark::State& state) {
    gfx::use_device(nullptr);
    open_screen();
    CASONUM = 2;
    ZOOM = zoom_for(TABCASI[CASONUM]);
    RESETVIEW();
    SETV(VETTFIN[1]);
    DISLISSA();
    std::string folder = (std::filesystem::temp_directory_path() / "curvisca-bench-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr) {
        state.SkipWithError("cannot make a scratch folder");
        return;
    }
    const std::string path = folder + "/screen.png";
    std::string error;
    for (auto _ : state) {
        if (!gfx::write_png(gfx::screen(), path, error)) state.SkipWithError(error.c_str());
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
    std::filesystem::remove_all(folder);
}

}  // namespace

BENCHMARK(BM_write_png)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);
