#include "web/web_device.h"

#include <emscripten.h>

#include <array>
#include <cmath>
#include <numeric>
#include <utility>

#include "draw/changed_rect.h"
#include "draw/palette.h"
#include "web/key_script.h"
#include "web/screen_kind.h"

namespace gfx {

namespace {

// An animation frame at 60 Hz; the drawing runs ahead of its schedule by less than this.
constexpr double kFrameMs = 1000.0 / 60.0;
// How far ahead of the page's sound the live sound is streamed, and how often a screen that
// waits for a key wakes to stream more: a change is heard within the lead.
constexpr double kLiveAheadS = 0.1;
constexpr int kLiveWakeMs = 40;
// How often the texts of a moving screen are told.
constexpr double kMovingTextsS = 1.0;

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
EM_JS(void, page_stream, (const std::int16_t* samples, int frames, int first),
      { Module.page.stream(HEAP16, samples, frames, first); });
EM_JS(void, page_stream_ended, (), { Module.page.stream_ended(); });
EM_JS(double, page_streamed_ahead_s, (), { return Module.page.streamed_ahead_s(); });
EM_JS(void, page_exploration, (int p, int q, double phase, double drift_hz, int quiet),
      { Module.page.exploration(p, q, phase, drift_hz, quiet); });
EM_ASYNC_JS(void, page_key_typed, (), { await Module.page.key_typed(); });
EM_ASYNC_JS(void, page_key_typed_or_sleep, (int ms), { await Module.page.key_typed_or_sleep(ms); });
EM_ASYNC_JS(void, page_sleep, (int ms), { await Module.page.sleep(ms); });
EM_ASYNC_JS(void, page_next_frame, (), { await Module.page.next_frame(); });

}  // namespace

WebDevice::WebDevice(std::vector<ScriptStep> script, double speed, bool sound, Program program)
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
    wait_ends_s_ = -1;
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
    told_s_ = now_s();
    const int case_number = program_.current_case();
    // The title's last line stands where the other screens have their panel.
    const bool panelled =
        screen == kMenu || screen == kField || screen == kConfirm || screen == kExploration || screen == kQuiz;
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
    if (sound_ && figure_sound_.frames() > 0) play(now_s() - loop_.figure_start_s());
    if (streaming()) start_live_sound();
}

void WebDevice::live_sound(const sound::LiveFigure* figure) {
    if (figure == nullptr) {
        // The page fades out what it has been handed.
        live_figure_.reset();
        page_stream_ended();
        return;
    }
    const bool starts = !live_figure_;
    live_figure_ = *figure;
    const auto p = static_cast<int>(std::lround(figure->figure.horizontal.omega));
    const auto q = static_cast<int>(std::lround(figure->figure.vertical.omega));
    const int common = std::gcd(p, q);
    page_exploration(p / common, q / common, figure->figure.vertical.phase, figure->drift_hz, replaying_);
    if (!streaming()) return;
    if (starts) {
        start_live_sound();
    } else {
        live_tone_.set(&*live_figure_);
    }
}

void WebDevice::start_live_sound() {
    live_tone_ = sound::LiveTone(sound::kDefaultPitchHz);
    live_tone_.set(&*live_figure_);
    live_samples_.clear();
    // What the page had queued of an earlier stream is dropped with its fade.
    const long long frames = std::llround(kLiveAheadS * sound::kSampleRate);
    live_tone_.render(frames, live_samples_);
    page_stream(live_samples_.data(), static_cast<int>(frames), 1);
}

void WebDevice::feed_live_sound() {
    if (!streaming()) return;
    const long long frames = std::llround((kLiveAheadS - page_streamed_ahead_s()) * sound::kSampleRate);
    // Topped up in pieces of at least a hundredth of a second, never a few frames at a time.
    if (frames < sound::kSampleRate / 100) return;
    live_samples_.clear();
    live_tone_.render(frames, live_samples_);
    page_stream(live_samples_.data(), static_cast<int>(frames), 0);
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

void WebDevice::bind(Framebuffer& fb, KeyQueue& keys) {
    fb_ = &fb;
    keys_ = &keys;
}

double WebDevice::now_s() { return emscripten_get_now() / 1000.0; }

double WebDevice::refresh_s() { return kFrameMs / 1000.0; }

double WebDevice::early_wake_s() { return refresh_s() / 2; }

void WebDevice::take_input() {
    if (!loop_.looking_for_key() || !keys_->empty()) return;
    // The link's keys are played: the screen it opened on goes at its pace.
    if (next_ == script_.size()) replaying_ = false;
    while (loop_.looking_for_key() && keys_->empty() && next_ < script_.size()) {
        const ScriptStep& step = script_[next_];
        if (!step.is_wait()) {
            push(*keys_, step.key);
            ++next_;
            break;
        }
        // A replay holds no wait.
        if (wait_ends_s_ < 0) wait_ends_s_ = now_s() + (replaying_ ? 0 : step.wait_s);
        if (now_s() < wait_ends_s_) break;
        // Over, the wait goes into a link as the key script wrote it.
        typed_script_ += script_of(step);
        wait_ends_s_ = -1;
        ++next_;
    }
}

bool WebDevice::key_waiting() { return keys_ != nullptr && !keys_->empty(); }

void WebDevice::present() {
    draw(*fb_);
    fb_->mark_shown();
    feed_live_sound();
    if (screen_ == kExploration && now_s() - told_s_ >= kMovingTextsS) tell(*fb_, screen_);
}

void WebDevice::sleep(double until_s) {
    if (until_s == kNever) {
        // A key of the address, or one typed already, is taken without a wait; a wait of the
        // address's script is slept through.
        take_input();
        if (!keys_->empty()) return;
        tell(*fb_, screen_);
        if (wait_ends_s_ >= 0) {
            page_sleep(static_cast<int>(std::ceil((wait_ends_s_ - now_s()) * 1000)));
        } else if (streaming()) {
            page_key_typed_or_sleep(kLiveWakeMs);
        } else {
            page_key_typed();
        }
    } else if ((until_s - now_s()) * 1000 <= 1.5 * kFrameMs) {
        page_next_frame();
    } else {
        page_sleep(static_cast<int>((until_s - now_s()) * 1000));
    }
    take_input();
    feed_live_sound();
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
    page_present(rgba_.data(), area.x1, area.y1, area.width(), area.height());
    shown_.assign(pixels, pixels + rgba_.size());
}

void WebDevice::poll(Framebuffer& fb, KeyQueue& keys) {
    bind(fb, keys);
    if (drawing_) {
        drawing_over();
        tell(fb, screen_);
    }
    loop_.poll();
}

void WebDevice::wait(Framebuffer& fb, KeyQueue& keys) {
    bind(fb, keys);
    drawing_over();
    loop_.wait_for_key();
}

void WebDevice::animate(Framebuffer& fb, KeyQueue& keys, Animation& animation) {
    bind(fb, keys);
    drawing_over();
    tell(fb, screen_);
    loop_.animate(animation);
}

void WebDevice::delay(Framebuffer& fb, KeyQueue& keys, int ms) {
    bind(fb, keys);
    drawing_over();
    tell(fb, kWelcome);
    if (!replaying_) loop_.pause(ms / 1000.0);
}

void WebDevice::figure_begin(long long passes, const sound::FigureCase& figure) {
    case_ = figure;
    const double length_s = loop_.figure_begin(passes, replaying_ ? 0 : speed_);
    figure_sound_.begin(case_, sound::kDefaultPitchHz, length_s);
    if (sound_) play(0);
    drawing_ = true;
    screen_told_ = false;
    page_drawing(program_.current_case(), program_.overlaying(), case_.horizontal.omega, case_.vertical.omega,
                 case_.horizontal.phase, case_.vertical.phase, replaying_);
}

void WebDevice::figure_pass(Framebuffer& fb, KeyQueue& keys) {
    bind(fb, keys);
    // A screen that draws straight after a key typed ahead never waited: it is told here.
    if (!screen_told_) {
        screen_told_ = true;
        tell(fb, screen_);
    }
    loop_.figure_pass();
}

}  // namespace gfx
