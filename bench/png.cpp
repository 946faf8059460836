// Writing the screen of a preset figure, as a headless run's --png writes it, to a file.

#include "media/png.h"

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "figure/dislissa.h"
#include "preset.h"
#include "surface/grafica.h"

namespace {

// The figure is drawn once, before the loop, so the timing covers only the encoding and the
// writing.
void BM_write_png(benchmark::State& state) {
    open_on_preset(2);
    DISLISSA();
    // mkdtemp replaces the six X in place, so folder holds the real name once the call has
    // succeeded.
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
    // The size has to be read before the next statement deletes the folder with the file.
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
    std::filesystem::remove_all(folder);
}

}  // namespace

BENCHMARK(BM_write_png)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);
