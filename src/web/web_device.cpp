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
EM_JS(void, page_open, (int sound), { Module.page.open(sound); });
EM_JS(void, page_present, (const std::uint32_t* rgba), { Module.page.present(HEAPU8, rgba); });
EM_JS(void, page_ended, (), { Module.page.ended(); });
EM_JS(void, page_sound_switched, (int on), { Module.page.sound_switched(on); });
EM_JS(void, page_play, (const std::int16_t* samples, int frames), { Module.page.play(HEAP16, samples, frames); });
EM_ASYNC_JS(void, page_key_typed, (), { await Module.page.key_typed(); });
EM_ASYNC_JS(void, page_sleep, (int ms), { await Module.page.sleep(ms); });
EM_ASYNC_JS(void, page_next_frame, (), { await Module.page.next_frame(); });

}  // namespace

WebDevice::WebDevice(std::vector<Keystroke> script, double speed, bool sound)
    : script_(std::move(script)), speed_(speed), rgba_(static_cast<std::size_t>(kWidthPx) * kHeightPx), sound_(sound) {}

void WebDevice::open() { page_open(sound_); }

void WebDevice::close(const Framebuffer& fb) {
    // The last picture stays on the canvas.
    draw(fb);
    page_ended();
}

void WebDevice::key(Keystroke k) { typed_.push_back(k); }

void WebDevice::toggle_sound() {
    sound_ = !sound_;
    page_sound_switched(sound_);
    if (sound_ && figure_frames_ > 0) play((emscripten_get_now() - figure_start_ms_) / 1000.0);
}

void WebDevice::play(double from_s) {
    const long long from = sound::frames_of(from_s);
    if (from >= figure_frames_) return;
    const std::vector<std::int16_t> samples = sound::render(tone_, from, figure_frames_);
    page_play(samples.data(), static_cast<int>(figure_frames_ - from));
}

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
    tone_ = sound::tone_of(case_, sound::kDefaultPitchHz);
    figure_frames_ = pass_rate_ > 0 ? sound::frames_of(static_cast<double>(passes) / pass_rate_) : 0;
    if (sound_) play(0);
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
