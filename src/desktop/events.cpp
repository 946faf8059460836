// The window's events, and the one loop in which the window sleeps: every wait of the program
// (for a key, a pause, a figure's pace) and the end of a figure's sound go through wait_until.
#include <SDL.h>

#include <algorithm>

#include "desktop/desktop_device.h"
#include "desktop/desktop_exit.h"

namespace gfx {

void DesktopDevice::push_keys(const std::vector<Keystroke>& keys) {
    for (const Keystroke k : keys) host_.key(host_.context, k.ch, k.scan);
}

void DesktopDevice::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT: quit();
        case SDL_KEYDOWN: {
            std::vector<Keystroke> keys;
            KeyRepeat repeat = KeyRepeat::kNone;
            if (event.key.repeat != 0) {
                const bool wanted = looking_for_key_ && host_.key_waiting(host_.context) == 0;
                repeat = wanted ? KeyRepeat::kWanted : KeyRepeat::kUnwanted;
            }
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

void DesktopDevice::take_events() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event);
    last_events_ = Clock::now();
    title_.restore_when_due(presenter_.window());
}

void DesktopDevice::wait_until(Clock::time_point deadline, Until until) {
    take_events();
    for (;;) {
        // An open audio device keeps a thread waking for every buffer, even paused.
        if (audio_.open() && Clock::now() >= audio_.heard_by()) audio_.close();
        if (until == Until::kKey && host_.key_waiting(host_.context) != 0) return;
        const Clock::time_point now = Clock::now();
        if (now >= deadline) return;
        Clock::time_point wake = std::min(deadline, title_.due());
        if (audio_.open()) wake = std::min(wake, audio_.heard_by());
        SDL_Event event;
        bool woken = false;
        if (wake == Clock::time_point::max()) {
            if (SDL_WaitEvent(&event) == 0) sdl_failed("cannot wait for events");
            woken = true;
        } else {
            const auto ms = std::chrono::ceil<std::chrono::milliseconds>(wake - now).count();
            woken = SDL_WaitEventTimeout(&event, static_cast<int>(std::max<long long>(ms, 1))) == 1;
        }
        if (woken) handle(event);
        take_events();
        if (woken) present_if_changed();
    }
}

}  // namespace gfx
