#include "web/web_device.h"

#include <emscripten.h>

#include <array>
#include <utility>

#include "draw/changed_rect.h"
#include "draw/palette.h"
#include "web/key_script.h"
#include "web/screen_kind.h"

namespace gfx {

namespace {

// An animation frame at 60 Hz; the drawing runs ahead of its schedule by less than this.
constexpr double kFrameMs = 1000.0 / 60.0;

// The palette as the canvas's pixels: R, G, B and an opaque alpha, in memory order.
constexpr std::array<std::uint32_t, kPalette.size()> kCanvasColours = [] {
    std::array<std::uint32_t, kPalette.size()> colours{};
    for (std::size_t i = 0; i < kPalette.size(); ++i) {
        const Rgb& c = kPalette[i];
        colours[i] = 0xFF000000u | static_cast<std::uint32_t>(c.b) << 16 | static_cast<std::uint32_t>(c.g) << 8 | c.r;
    }
    return colours;
}();

// The page's side, in page.js. The bodies stay single calls: they are JavaScript that the
// C++ formatter reads as C++.
EM_JS(void, page_open, (int sound), { Module.page.open(sound); });
EM_JS(void, page_screen, (int screen, const char* lines, const char* panel, int case_number),
      { Module.page.screen(screen, UTF8ToString(lines), UTF8ToString(panel), case_number); });
EM_JS(void, page_drawing,
      (int case_number, int overlaying, double h_omega, double v_omega, double h_phase, double v_phase, int quiet),
      { Module.page.drawing(case_number, overlaying, h_omega, v_omega, h_phase, v_phase, quiet); });
EM_JS(void, page_drawn, (), { Module.page.drawn(); });
EM_JS(void, page_present, (const std::uint32_t* rgba, int x, int y, int width, int height),
      { Module.page.present(HEAPU8, rgba, x, y, width, height); });
EM_JS(void, page_ended, (const char* lines), { Module.page.ended(UTF8ToString(lines)); });
EM_JS(void, page_sound_switched, (int on), { Module.page.sound_switched(on); });
EM_JS(void, page_play, (const std::int16_t* samples, int frames), { Module.page.play(HEAP16, samples, frames); });
EM_ASYNC_JS(void, page_key_typed, (), { await Module.page.key_typed(); });
EM_ASYNC_JS(void, page_sleep, (int ms), { await Module.page.sleep(ms); });
EM_ASYNC_JS(void, page_next_frame, (), { await Module.page.next_frame(); });

}  // namespace

WebDevice::WebDevice(std::vector<Keystroke> script, double speed, bool sound, Program program)
    : script_(std::move(script)),
      replaying_(!script_.empty()),
      speed_(speed),
      program_(program),
      rgba_(static_cast<std::size_t>(kWidthPx) * kHeightPx),
      sound_(sound) {}

void WebDevice::open() { page_open(sound_); }

void WebDevice::close(const Framebuffer& fb) {
    keys_ = nullptr;
    // The last picture stays on the canvas, and its texts in the twin.
    draw(fb);
    texts_.check(fb);
    page_ended(texts_.lines().c_str());
}

void WebDevice::key(Keystroke k) {
    if (keys_ == nullptr) return;
    // The person takes over from the link: its keys not yet typed are dropped.
    next_ = script_.size();
    replaying_ = false;
    push(*keys_, k);
}

bool WebDevice::wanted(Keystroke k) const {
    return k.ch != 0 ? plain_wanted_.test(static_cast<unsigned char>(k.ch))
                     : extended_wanted_.test(static_cast<unsigned char>(k.scan));
}

void WebDevice::keys_wanted(const std::bitset<256>& plain, const std::bitset<256>& extended) {
    plain_wanted_ = plain;
    extended_wanted_ = extended;
    screen_ = screen_waiting(plain, extended);
}

void WebDevice::tell(const Framebuffer& fb, PageScreen screen) {
    if (replaying_) return;
    texts_.check(fb);
    const int case_number = program_.current_case();
    // The title's last line stands where the other screens have their panel.
    const bool panelled = screen == kMenu || screen == kField || screen == kConfirm;
    const std::string lines = panelled ? texts_.lines_outside(program_.panel_area()) : texts_.lines();
    const std::string panel = panelled ? texts_.lines_within(program_.panel_area()) : "";
    // What is told, with the screen and the case after a character no line holds.
    std::string told = lines + '\0' + panel + '\0' + static_cast<char>('0' + screen) + static_cast<char>(case_number);
    if (told == told_) return;
    told_ = std::move(told);
    page_screen(screen, lines.c_str(), panel.c_str(), case_number);
}

void WebDevice::drawing_over() {
    if (!drawing_) return;
    drawing_ = false;
    if (!replaying_) page_drawn();
}

void WebDevice::toggle_sound() {
    sound_ = !sound_;
    page_sound_switched(sound_);
    if (sound_ && figure_sound_.frames() > 0) play((emscripten_get_now() - figure_start_ms_) / 1000.0);
}

void WebDevice::play(double from_s) {
    const std::vector<std::int16_t> samples = figure_sound_.rest_from(from_s);
    if (samples.empty()) return;
    page_play(samples.data(), static_cast<int>(samples.size() / sound::kChannels));
}

void WebDevice::push(KeyQueue& keys, Keystroke k) {
    // A full buffer drops what is typed, as a PC keyboard does; what it drops never reached the
    // program, and a link made of the keys so far leaves it out.
    if (!keys.push(k)) return;
    typed_script_ += script_of(k);
    ++typed_keys_;
}

void WebDevice::look(KeyQueue& keys) {
    keys_ = &keys;
    if (!keys.empty()) return;
    if (next_ < script_.size()) {
        push(keys, script_[next_++]);
    } else {
        replaying_ = false;
    }
}

void WebDevice::present(Framebuffer& fb) {
    if (!fb.dirty()) return;
    draw(fb);
    fb.mark_shown();
}

void WebDevice::draw(const Framebuffer& fb) {
    const std::uint8_t* pixels = fb.data();
    const Rect area = shown_.empty() ? kScreenRect : changed_rect(shown_.data(), pixels);
    if (area.empty()) return;
    for (int y = area.y1; y <= area.y2; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * kWidthPx;
        for (std::size_t i = row + static_cast<std::size_t>(area.x1); i <= row + static_cast<std::size_t>(area.x2);
             ++i) {
            rgba_[i] = kCanvasColours[pixels[i]];
        }
    }
    page_present(rgba_.data(), area.x1, area.y1, area.x2 - area.x1 + 1, area.y2 - area.y1 + 1);
    shown_.assign(pixels, pixels + rgba_.size());
}

void WebDevice::poll(Framebuffer& fb, KeyQueue& keys) {
    if (drawing_) {
        drawing_over();
        tell(fb, screen_);
    }
    look(keys);
}

void WebDevice::wait(Framebuffer& fb, KeyQueue& keys) {
    drawing_over();
    look(keys);
    while (keys.empty()) {
        tell(fb, screen_);
        present(fb);
        waiting_ = true;
        page_key_typed();
        waiting_ = false;
        look(keys);
    }
}

void WebDevice::delay(Framebuffer& fb, KeyQueue& keys, int ms) {
    keys_ = &keys;
    drawing_over();
    tell(fb, kWelcome);
    if (replaying_) return;
    present(fb);
    page_sleep(ms);
    last_frame_ms_ = emscripten_get_now();
}

void WebDevice::figure_begin(long long passes) {
    figure_start_ms_ = emscripten_get_now();
    // A replay gives the page a frame now and then across its figures, each drawn at once.
    if (!replaying_) last_frame_ms_ = figure_start_ms_;
    pace_.begin(passes, replaying_ ? 0 : speed_);
    figure_sound_.begin(case_, sound::kDefaultPitchHz, pace_.length_s());
    if (sound_) play(0);
    drawing_ = true;
    screen_told_ = false;
    page_drawing(program_.current_case(), program_.overlaying(), case_.horizontal.omega, case_.vertical.omega,
                 case_.horizontal.phase, case_.vertical.phase, replaying_);
}

void WebDevice::figure_pass(Framebuffer& fb, KeyQueue& keys) {
    keys_ = &keys;
    // A screen that draws straight after a key typed ahead never waited: it is told here.
    if (!screen_told_) {
        screen_told_ = true;
        tell(fb, screen_);
    }
    pace_.pass_drawn();
    double now = emscripten_get_now();
    if (!pace_.paced()) {
        // Unpaced: as fast as it goes, but the page still gets a frame now and then.
        if (now - last_frame_ms_ < kFrameMs) return;
        present(fb);
        page_next_frame();
        last_frame_ms_ = emscripten_get_now();
        return;
    }
    while (pace_.ahead((now - figure_start_ms_) / 1000.0, kFrameMs / 1000.0)) {
        present(fb);
        page_next_frame();
        now = emscripten_get_now();
    }
}

}  // namespace gfx
