#include "web/web_device.h"

#include <emscripten.h>

#include <array>
#include <utility>

#include "draw/palette.h"
#include "platform/pace.h"

namespace gfx {

namespace {

// An animation frame at 60 Hz; the drawing runs ahead of its schedule by less than this.
constexpr double kFrameMs = 1000.0 / 60.0;

// The page's side, in page.js. The bodies stay single calls: they are JavaScript that the
// C++ formatter reads as C++.
EM_JS(void, page_open, (), { Module.page.open(); });
EM_JS(void, page_present, (const std::uint32_t* rgba), { Module.page.present(HEAPU8, rgba); });
EM_JS(void, page_ended, (), { Module.page.ended(); });
EM_ASYNC_JS(void, page_key_typed, (), { await Module.page.key_typed(); });
EM_ASYNC_JS(void, page_sleep, (int ms), { await Module.page.sleep(ms); });
EM_ASYNC_JS(void, page_next_frame, (), { await Module.page.next_frame(); });

}  // namespace

WebDevice::WebDevice(std::vector<Keystroke> script, double speed)
    : script_(std::move(script)), speed_(speed), rgba_(static_cast<std::size_t>(kWidthPx) * kHeightPx) {}

void WebDevice::open() { page_open(); }

void WebDevice::close(const Framebuffer& fb) {
    // The last picture stays on the canvas.
    draw(fb);
    page_ended();
}

void WebDevice::key(Keystroke k) { typed_.push_back(k); }

void WebDevice::take_typed(KeyQueue& keys) {
    // A full buffer drops what is typed, as a PC keyboard does.
    while (!typed_.empty()) {
        keys.push(typed_.front());
        typed_.pop_front();
    }
}

void WebDevice::look(KeyQueue& keys) {
    take_typed(keys);
    if (keys.empty() && next_ < script_.size()) keys.push(script_[next_++]);
}

void WebDevice::present(Framebuffer& fb) {
    if (!fb.dirty()) return;
    draw(fb);
    fb.mark_shown();
}

void WebDevice::draw(const Framebuffer& fb) {
    std::array<std::uint32_t, kPalette.size()> colours{};
    for (std::size_t i = 0; i < kPalette.size(); ++i) {
        const Rgb& c = kPalette[i];
        colours[i] = 0xFF000000u | static_cast<std::uint32_t>(c.b) << 16 | static_cast<std::uint32_t>(c.g) << 8 | c.r;
    }
    const std::uint8_t* pixels = fb.data();
    for (std::size_t i = 0; i < rgba_.size(); ++i) rgba_[i] = colours[pixels[i]];
    page_present(rgba_.data());
}

void WebDevice::poll(Framebuffer&, KeyQueue& keys) { look(keys); }

void WebDevice::wait(Framebuffer& fb, KeyQueue& keys) {
    look(keys);
    while (keys.empty()) {
        present(fb);
        page_key_typed();
        look(keys);
    }
}

void WebDevice::delay(Framebuffer& fb, KeyQueue& keys, int ms) {
    present(fb);
    page_sleep(ms);
    last_frame_ms_ = emscripten_get_now();
    take_typed(keys);
}

void WebDevice::figure_begin(long long passes) {
    figure_start_ms_ = emscripten_get_now();
    last_frame_ms_ = figure_start_ms_;
    figure_passes_ = 0;
    pass_rate_ = passes_per_second(passes, speed_);
}

void WebDevice::figure_pass(Framebuffer& fb, KeyQueue& keys) {
    ++figure_passes_;
    double now = emscripten_get_now();
    if (pass_rate_ <= 0) {
        // Unpaced: as fast as it goes, but the page still gets a frame now and then.
        if (now - last_frame_ms_ < kFrameMs) return;
        present(fb);
        page_next_frame();
        last_frame_ms_ = emscripten_get_now();
        take_typed(keys);
        return;
    }
    const double due = figure_start_ms_ + static_cast<double>(figure_passes_) * 1000.0 / pass_rate_;
    while (due - now >= kFrameMs) {
        present(fb);
        page_next_frame();
        now = emscripten_get_now();
    }
    take_typed(keys);
}

}  // namespace gfx
