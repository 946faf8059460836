// One menu command's redraw: the menu window wiped, framed and written, the key taken, then
// the plot window wiped (CLEAR) and the panel rewritten. RITOCCHI alone is the second half.

#include <benchmark/benchmark.h>

#include <memory>

#include "figure/casi.h"
#include "figure/stato.h"
#include "platform/device.h"
#include "screens/dismenu.h"
#include "screens/ritocchi.h"
#include "startup/open_screen.h"
#include "surface/grafica.h"
#include "window/window.h"

namespace {

// Types S, the menu's redraw command, whenever the program looks for a key.
class RedrawKeys final : public gfx::Device {
public:
    void poll(gfx::Framebuffer&, gfx::KeyQueue& keys) override { keys.push({'S', 0}); }
    void wait(gfx::Framebuffer&, gfx::KeyQueue& keys) override { keys.push({'S', 0}); }
};

void open_menu() {
    gfx::use_device(std::make_unique<RedrawKeys>());
    open_screen();
    CASONUM = 1;
    CLEAR = true;
}

void BM_DISMENU(benchmark::State& state) {
    open_menu();
    MSG message = MSG::MENU;
    for (auto _ : state) {
        RESETVIEW();
        SETV(VETTFIN[1]);
        DISMENU(message);
    }
}

void BM_RITOCCHI(benchmark::State& state) {
    open_menu();
    for (auto _ : state) RITOCCHI();
}

}  // namespace

BENCHMARK(BM_DISMENU)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK(BM_RITOCCHI)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);
