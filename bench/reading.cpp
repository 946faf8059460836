// The lab's reading: a 10 s, 48 kHz stereo file read and read whole, as --report does; the
// reading alone of its samples; and the live screen's reading of the last 0.5 s, sliding by a
// 60th of a second. The file is bench/lab-recording.py's, named by CURVISCA_READING_FILE
// (bench/reading-figures makes it and runs this).

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "analysis/signal_reader.h"
#include "media/recording_file.h"

namespace {

const char* reading_file(benchmark::State& state) {
    const char* path = std::getenv("CURVISCA_READING_FILE");
    if (path == nullptr) state.SkipWithError("CURVISCA_READING_FILE names no file (bench/reading-figures sets it)");
    return path;
}

std::optional<gfx::Recording> recording_of(benchmark::State& state) {
    const char* path = reading_file(state);
    if (path == nullptr) return std::nullopt;
    std::string error;
    std::optional<gfx::Recording> r = gfx::read_recording(path, error);
    if (!r) state.SkipWithError(error.c_str());
    return r;
}

void BM_read_file_and_reading(benchmark::State& state) {
    const char* path = reading_file(state);
    if (path == nullptr) return;
    for (auto _ : state) {
        std::string error;
        const std::optional<gfx::Recording> r = gfx::read_recording(path, error);
        if (!r) {
            state.SkipWithError(error.c_str());
            return;
        }
        analysis::SignalReader reader;
        benchmark::DoNotOptimize(reader.read(r->samples(), r->rate_hz, {0, r->frames()}));
    }
}

void BM_reading(benchmark::State& state) {
    const std::optional<gfx::Recording> r = recording_of(state);
    if (!r) return;
    for (auto _ : state) {
        analysis::SignalReader reader;
        benchmark::DoNotOptimize(reader.read(r->samples(), r->rate_hz, {0, r->frames()}));
    }
}

void BM_live_half_second(benchmark::State& state) {
    const std::optional<gfx::Recording> r = recording_of(state);
    if (!r) return;
    analysis::SignalReader reader;
    constexpr std::size_t kStretch = 24000;
    constexpr std::size_t kFrameStep = 800;
    std::size_t end = kStretch;
    for (auto _ : state) {
        benchmark::DoNotOptimize(reader.read(r->samples(), r->rate_hz, {end - kStretch, kStretch}));
        end = end + kFrameStep > r->frames() ? kStretch : end + kFrameStep;
    }
}

}  // namespace

BENCHMARK(BM_read_file_and_reading)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK(BM_reading)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK(BM_live_half_second)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);
