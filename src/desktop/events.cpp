// The window's events, and its sleep: every wait of the program (for a key, a pause, a figure's
// pace, an animation's next frame) sleeps here, through the frame loop.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "desktop/desktop_device.h"
#include "desktop/desktop_exit.h"

namespace gfx {

namespace {

using Seconds = std::chrono::duration<double>;

}  // namespace

void DesktopDevice::push_keys(const std::vector<Keystroke>& keys) {
    for (const Keystroke k : keys) host_.key(host_.context, k.ch, k.scan);
}

void DesktopDevice::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT: quit();
        case SDL_KEYDOWN: {
            std::vector<Keystroke> keys;
            KeyRepeat repeat = KeyRepeat::kNone;
            if (event.key.repeat != 0) repeat = loop_.takes_repeat() ? KeyRepeat::kWanted : KeyRepeat::kUnwanted;
            switch (translator_.key_down(event.key.keysym.sym, event.key.keysym.mod, repeat, keys)) {
                case DesktopKey::kToggleFullscreen: presenter_.toggle_fullscreen(); break;
                case DesktopKey::kScreenshot: {
                    char message[512];
                    host_.screenshot(host_.context, message, sizeof message);
                    title_.show(presenter_.window(), message);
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
                presenter_.mark_exposed();
            }
            break;
        default: break;
    }
}

void DesktopDevice::take_input() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event);
    title_.restore_when_due(presenter_.window());
}

void DesktopDevice::sleep(double until_s) {
    feed_live_sound();
    // An open audio device keeps a thread waking for every buffer, even paused.
    if (audio_.open() && !live_ && Clock::now() >= audio_.heard_by()) audio_.close();
    // No timeout with nothing due; else rounded up to the millisecond, so that a wake-up is never
    // early, and a long one taken an hour at a time.
    constexpr double kLongestS = 3600;
    double sleep_s = until_s - now_s();
    for (const Clock::time_point due : {title_.due(), audio_.open() ? audio_.heard_by() : Clock::time_point::max()}) {
        if (due != Clock::time_point::max()) sleep_s = std::min(sleep_s, Seconds(due - Clock::now()).count());
    }
    // A live sound is kept fed a few times a frame's worth ahead.
    constexpr double kLiveFeedS = 0.02;
    if (live_ && audio_.on()) sleep_s = std::min(sleep_s, kLiveFeedS);
    SDL_Event event;
    if (sleep_s == kNever) {
        if (SDL_WaitEvent(&event) == 0) sdl_failed("cannot wait for events");
        handle(event);
    } else if (sleep_s > 0) {
        const int ms = static_cast<int>(std::ceil(std::min(sleep_s, kLongestS) * 1000));
        if (SDL_WaitEventTimeout(&event, std::max(ms, 1)) == 1) handle(event);
    }
    take_input();
}

}  // namespace gfx
