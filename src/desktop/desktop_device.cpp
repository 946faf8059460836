#include "desktop/desktop_device.h"

#include <SDL.h>
#include <langinfo.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "desktop/scaling.h"
#include "draw/framebuffer.h"
#include "draw/palette.h"
#include "icon_pixels.h"
#include "platform/pace.h"

namespace gfx {

namespace {

using Seconds = std::chrono::duration<double>;

// Already beyond any display, and far below the sizes a window system refuses.
constexpr int kMaxScale = 16;
constexpr int kFallbackRefreshHz = 60;
constexpr const char* kTitle = "Curvisca";
constexpr auto kTitleMessageTime = std::chrono::seconds(2);
// How long a figure drawn at full speed may go without looking at the window's events.
constexpr auto kEventInterval = std::chrono::milliseconds(16);

// Without a display SDL falls back to drivers that draw into memory, and a window nobody can
// see would wait for keys forever; so, unless the user names a driver, only real ones are tried.
// Wayland is left out where it cannot work: without XDG_RUNTIME_DIR libwayland prints a line of
// its own on failing.
void choose_video_drivers() {
    const char* named = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (named != nullptr && named[0] != '\0') return;
    const char* runtime_dir = std::getenv("XDG_RUNTIME_DIR");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const bool wayland_possible = runtime_dir != nullptr || (wayland != nullptr && wayland[0] == '/');
    std::string drivers;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const std::string name = SDL_GetVideoDriver(i);
        if (name == "offscreen" || name == "dummy" || name == "evdev") continue;
        if (name == "wayland" && !wayland_possible) continue;
        drivers += (drivers.empty() ? "" : ",") + name;
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
}

// While the display is sought these end the program at once: a server that accepts the
// connection and never answers holds XOpenDisplay for long, and nothing is shown or written yet.
extern "C" void end_at_once(int) { _exit(0); }

// SDL turns SIGINT and SIGTERM into a quit event, as closing the window does, but not SIGHUP.
extern "C" void hang_up(int) { raise(SIGTERM); }

// Gives each signal not ignored from the start (as under nohup) the handler; what was there
// before goes into `earlier`.
template <std::size_t N>
void set_handlers(const std::array<int, N>& signals, void (*handler)(int), std::array<struct sigaction, N>& earlier) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < N; ++i) {
        sigaction(signals[i], nullptr, &earlier[i]);
        if (earlier[i].sa_handler != SIG_IGN) sigaction(signals[i], &action, nullptr);
    }
}

template <std::size_t N>
void restore_handlers(const std::array<int, N>& signals, const std::array<struct sigaction, N>& earlier) {
    for (std::size_t i = 0; i < N; ++i) sigaction(signals[i], &earlier[i], nullptr);
}

// Which display was tried, for the line that says none could be opened.
std::string display_tried() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const bool has_x = x != nullptr && x[0] != '\0';
    const bool has_wayland = wayland != nullptr && wayland[0] != '\0';
    if (!has_x && !has_wayland) return "a display: DISPLAY is not set";
    std::string tried = has_x ? std::string("the display ") + x + " (DISPLAY)" : "";
    if (has_wayland) tried += (has_x ? " or " : "") + std::string("the display ") + wayland + " (WAYLAND_DISPLAY)";
    return tried;
}

// The program's icon, drawn while it was built, in place of the window manager's default.
void set_icon(SDL_Window* window) {
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, kIconSizePx, kIconSizePx, 32, SDL_PIXELFORMAT_ARGB8888);
    if (icon == nullptr) return;
    auto* row = static_cast<Uint8*>(icon->pixels);
    for (int y = 0; y < kIconSizePx; ++y, row += icon->pitch) {
        auto* pixel = reinterpret_cast<Uint32*>(row);
        for (int x = 0; x < kIconSizePx; ++x) {
            const Rgb& c = kPalette[kIconPixels[static_cast<std::size_t>(y) * kIconSizePx + x]];
            pixel[x] = SDL_MapRGBA(icon->format, c.r, c.g, c.b, 255);
        }
    }
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

[[noreturn]] void fail(const char* what) {
    std::cerr << "curvisca: " << what << ": " << SDL_GetError() << '\n';
    throw DesktopExit{1};
}

// Writes the window pixels of `area` from the screen as `scaling` places it, nearest neighbour,
// the border black.
template <typename Pixel>
void blit(const std::uint8_t* pixels, const SDL_Surface& surface, const Scaling& scaling, const WindowArea& area) {
    std::array<Pixel, kPalette.size()> colours{};
    for (std::size_t i = 0; i < kPalette.size(); ++i) {
        const Rgb& c = kPalette[i];
        colours[i] = static_cast<Pixel>(SDL_MapRGB(surface.format, c.r, c.g, c.b));
    }
    const Pixel black = static_cast<Pixel>(SDL_MapRGB(surface.format, 0, 0, 0));
    std::vector<int> column(static_cast<std::size_t>(area.width_px));
    for (int i = 0; i < area.width_px; ++i) column[static_cast<std::size_t>(i)] = scaling.screen_x(area.x_px + i);

    auto* base = static_cast<Uint8*>(surface.pixels);
    for (int y = area.y_px; y < area.y_px + area.height_px; ++y) {
        Pixel* row = reinterpret_cast<Pixel*>(base + static_cast<std::ptrdiff_t>(y) * surface.pitch) + area.x_px;
        const int sy = scaling.screen_y(y);
        if (sy < 0) {
            std::fill(row, row + area.width_px, black);
            continue;
        }
        // The rows of one screen row after its first are copies of the one above.
        if (y > area.y_px && scaling.screen_y(y - 1) == sy) {
            const Uint8* above = base + static_cast<std::ptrdiff_t>(y - 1) * surface.pitch;
            std::memcpy(row, reinterpret_cast<const Pixel*>(above) + area.x_px,
                        sizeof(Pixel) * static_cast<std::size_t>(area.width_px));
            continue;
        }
        const std::uint8_t* src = pixels + static_cast<std::ptrdiff_t>(sy) * kWidthPx;
        for (int i = 0; i < area.width_px; ++i) {
            const int sx = column[static_cast<std::size_t>(i)];
            row[i] = sx < 0 ? black : colours[src[sx]];
        }
    }
}

}  // namespace

DesktopDevice::DesktopDevice(const curvisca_desktop_options& options, const curvisca_host& host)
    : options_(options), host_(host), audio_(options.sound != 0) {}

DesktopDevice::~DesktopDevice() { shut_down(); }

void DesktopDevice::probe() {
    // A program that sits waiting for a key should let the screen blank.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    choose_video_drivers();
    // Video only: joysticks and sensors would make SDL poll while the program waits. Events
    // first, which gives SDL its handlers of SIGINT and SIGTERM; then the display is sought
    // with those signals ending the program at once.
    if (SDL_Init(SDL_INIT_EVENTS) != 0) fail("cannot start SDL");
    constexpr std::array kEndSignals{SIGINT, SIGTERM, SIGHUP};
    std::array<struct sigaction, kEndSignals.size()> earlier{};
    set_handlers(kEndSignals, end_at_once, earlier);
    const bool opened = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && SDL_GetNumVideoDisplays() >= 1;
    restore_handlers(kEndSignals, earlier);
    std::array<struct sigaction, 1> before_hang_up{};
    set_handlers(std::array{SIGHUP}, hang_up, before_hang_up);
    if (!opened) {
        std::cerr << "curvisca: cannot open " << display_tried() << "; --headless runs without one\n";
        SDL_Quit();
        throw DesktopExit{1};
    }
    sdl_ready_ = true;
    // Under X11 the window surface is presented directly: a renderer behind it would start a GL
    // context and its threads for nothing. Other drivers of SDL 2 have no surface of their own
    // and show it through a renderer, so there SDL keeps its choice.
    if (std::strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        usable_w_ = usable.w;
        usable_h_ = usable.h;
    }
    SDL_DisplayMode mode;
    const bool known = SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0;
    const int hz = known ? mode.refresh_rate : kFallbackRefreshHz;
    refresh_ = std::chrono::duration_cast<Clock::duration>(Seconds(1.0 / hz));
}

void DesktopDevice::open() {
    // Opened without the detecting probe first, the display is sought here.
    if (!sdl_ready_) probe();
    // Automatic: the largest whole factor that leaves a tenth of the usable display free. A
    // scale asked for is lowered to the largest at which the window fits the display at all.
    const int fitting = std::min(usable_w_ * 9 / (10 * kWidthPx), usable_h_ * 9 / (10 * kHeightPx));
    int k = options_.scale > 0 ? std::min(options_.scale, kMaxScale) : std::max(1, fitting);
    const int largest = fitting_factor(usable_w_, usable_h_);
    if (options_.scale > 0 && usable_w_ > 0 && k > largest) {
        std::cerr << "curvisca: --scale " << k << " does not fit the display (" << usable_w_ << " x " << usable_h_
                  << "): scale " << largest << '\n';
        k = largest;
    }
    Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ =
        SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidthPx * k, kHeightPx * k, flags);
    if (window_ == nullptr) fail("cannot create the window");
    set_icon(window_);
    SDL_SetWindowMinimumSize(window_, kWidthPx, kHeightPx);
    SDL_StartTextInput();
    session_start_ = Clock::now();
}

void DesktopDevice::close() {
    host_.shown(host_.context, Seconds(Clock::now() - session_start_).count());
    shut_down();
}

void DesktopDevice::shut_down() {
    audio_.close();
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    window_ = nullptr;
    shown_ = false;
    exposed_ = false;
    last_shown_.clear();
    // SDL is left running until the process ends. Its waits send the window wake-up messages over
    // a second X connection, and one still on its way when the window is destroyed fails; SDL_Quit
    // would close that connection, read the failure, and Xlib's default handler would end the
    // program with an X error. The window is gone either way, and so is everything at exit.
}

void DesktopDevice::present() {
    // Shown only now, so that the window appears once, with its first picture.
    if (!shown_) SDL_ShowWindow(window_);
    shown_ = true;
    // After a resize SDL hands out a new surface of the new size.
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface == nullptr) fail("cannot get the window surface");
    const int bytes = surface->format->BytesPerPixel;
    if (bytes != 4 && bytes != 2) {
        std::cerr << "curvisca: cannot show the window: its pixel format "
                  << SDL_GetPixelFormatName(surface->format->format) << " is not supported\n";
        throw DesktopExit{1};
    }
    const std::uint8_t* pixels = host_.pixels(host_.context);
    // The whole window after it was exposed, resized or first shown; else only what changed.
    const bool whole = exposed_ || surface != last_surface_ || surface->w != last_width_px_ ||
                       surface->h != last_height_px_ || last_shown_.empty();
    const Scaling scaling = scaling_for(surface->w, surface->h);
    const WindowArea area =
        whole ? WindowArea{0, 0, surface->w, surface->h}
              : window_area(scaling, changed_area(last_shown_.data(), pixels), surface->w, surface->h);
    if (!area.empty()) {
        if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) fail("cannot lock the window surface");
        if (bytes == 4) {
            blit<Uint32>(pixels, *surface, scaling, area);
        } else {
            blit<Uint16>(pixels, *surface, scaling, area);
        }
        if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
        const SDL_Rect rect{area.x_px, area.y_px, area.width_px, area.height_px};
        if (SDL_UpdateWindowSurfaceRects(window_, &rect, 1) != 0) fail("cannot show the window");
        last_shown_.assign(pixels, pixels + static_cast<std::size_t>(kWidthPx) * kHeightPx);
        last_surface_ = surface;
        last_width_px_ = surface->w;
        last_height_px_ = surface->h;
    }
    exposed_ = false;
    last_present_ = Clock::now();
    host_.shown(host_.context, Seconds(last_present_ - session_start_).count());
}

void DesktopDevice::present_if_changed() {
    if (exposed_ || host_.changed(host_.context) != 0) present();
}

void DesktopDevice::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT: throw DesktopExit{0};
        case SDL_KEYDOWN: {
            std::vector<Keystroke> keys;
            switch (translator_.key_down(event.key.keysym.sym, event.key.keysym.mod, event.key.repeat != 0, keys)) {
                case DesktopKey::kToggleFullscreen: toggle_fullscreen(); break;
                case DesktopKey::kScreenshot: {
                    char message[512];
                    host_.screenshot(host_.context, message, sizeof message);
                    show_in_title(message);
                    break;
                }
                case DesktopKey::kToggleSound: toggle_sound(); break;
                case DesktopKey::kNone: break;
            }
            push_keys(keys);
            break;
        }
        case SDL_TEXTINPUT: {
            std::vector<Keystroke> keys;
            translator_.text(event.text.text, keys);
            push_keys(keys);
            break;
        }
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                exposed_ = true;
            }
            break;
        default: break;
    }
}

// Started from a desktop menu, nobody sees stderr: the title tells for a while what F12 did.
void DesktopDevice::show_in_title(const char* message) {
    // SDL hands the title to X in the characters of the locale, and the program's own, C, has
    // no dash: this title is set in the user's locale where that is UTF-8. The program's name
    // alone is set in the C locale, as a plain string every X client reads.
    const std::string program_locale = std::setlocale(LC_CTYPE, nullptr);
    std::setlocale(LC_CTYPE, "");
    const bool utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    SDL_SetWindowTitle(window_, (std::string(kTitle) + (utf8 ? " \u2014 " : " - ") + message).c_str());
    std::setlocale(LC_CTYPE, program_locale.c_str());
    title_until_ = Clock::now() + kTitleMessageTime;
}

void DesktopDevice::restore_title_when_due() {
    if (title_until_ == Clock::time_point{} || Clock::now() < title_until_) return;
    SDL_SetWindowTitle(window_, kTitle);
    title_until_ = {};
}

void DesktopDevice::push_keys(const std::vector<Keystroke>& keys) {
    for (const Keystroke k : keys) host_.key(host_.context, k.ch, k.scan);
}

void DesktopDevice::take_events() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event);
    last_events_ = Clock::now();
    restore_title_when_due();
}

void DesktopDevice::sleep_until(Clock::time_point until) {
    take_events();
    for (Clock::time_point now = Clock::now(); now < until; now = Clock::now()) {
        const auto ms = std::chrono::ceil<std::chrono::milliseconds>(until - now).count();
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, static_cast<int>(ms)) == 1) {
            handle(event);
            take_events();
            present_if_changed();
        }
    }
}

void DesktopDevice::toggle_fullscreen() {
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
    if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        std::cerr << "curvisca: cannot switch " << (full ? "back to the window" : "to full screen") << ": "
                  << SDL_GetError() << '\n';
    }
    exposed_ = true;
}

void DesktopDevice::toggle_sound() {
    audio_.toggle();
    if (!audio_.on()) return;
    const double into_s = Seconds(Clock::now() - figure_start_).count();
    if (into_s < figure_length_s_) play_figure(into_s);
}

void DesktopDevice::play_figure(double from_s) {
    const std::int16_t* samples = nullptr;
    const std::size_t frames = host_.figure_sound(host_.context, from_s, &samples);
    audio_.play(samples, frames);
}

void DesktopDevice::finish_sound() {
    while (audio_.open() && host_.key_waiting(host_.context) == 0) {
        const Clock::time_point now = Clock::now();
        if (now >= audio_.heard_by()) break;
        const auto ms = std::chrono::ceil<std::chrono::milliseconds>(audio_.heard_by() - now).count();
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, static_cast<int>(ms)) == 1) {
            handle(event);
            take_events();
            present_if_changed();
        }
    }
    if (audio_.open() && Clock::now() >= audio_.heard_by()) audio_.close();
}

void DesktopDevice::poll() {
    take_events();
    // The title screen polls in a tight loop: showing every change would only burn time.
    if (Clock::now() - last_present_ >= refresh_) present_if_changed();
}

void DesktopDevice::wait() {
    present_if_changed();
    finish_sound();
    while (host_.key_waiting(host_.context) == 0) {
        SDL_Event event;
        if (title_until_ != Clock::time_point{}) {
            // Awake when the title is due to come back.
            const auto ms = std::chrono::ceil<std::chrono::milliseconds>(title_until_ - Clock::now()).count();
            if (SDL_WaitEventTimeout(&event, static_cast<int>(std::max<long long>(ms, 1))) == 1) handle(event);
        } else {
            if (SDL_WaitEvent(&event) == 0) fail("cannot wait for events");
            handle(event);
        }
        take_events();
        present_if_changed();
    }
}

void DesktopDevice::delay(int ms) {
    present_if_changed();
    sleep_until(Clock::now() + std::chrono::milliseconds(ms));
}

void DesktopDevice::figure_begin(long long passes) {
    figure_start_ = Clock::now();
    figure_passes_ = 0;
    pass_rate_ = passes_per_second(passes, options_.speed);
    figure_length_s_ = pass_rate_ > 0 ? static_cast<double>(passes) / pass_rate_ : 0;
    host_.figure_started(host_.context, Seconds(figure_start_ - session_start_).count(), figure_length_s_);
    if (audio_.on()) play_figure(0);
}

void DesktopDevice::figure_pass() {
    ++figure_passes_;
    const Clock::time_point now = Clock::now();
    if (now - last_events_ >= kEventInterval) take_events();
    if (now - last_present_ >= refresh_) present_if_changed();
    if (pass_rate_ <= 0) return;
    const Seconds since_start(static_cast<double>(figure_passes_) / pass_rate_);
    const Clock::time_point due = figure_start_ + std::chrono::duration_cast<Clock::duration>(since_start);
    // The program draws on until it is a refresh interval ahead, so that sleeps and presents
    // come once a refresh, not once a pass.
    if (due - now >= refresh_) sleep_until(due);
}

}  // namespace gfx
