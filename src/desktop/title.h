#pragma once

#include <chrono>

struct SDL_Window;

namespace gfx {

// The window's title: the program's name, or for two seconds that and a message. Started from a
// desktop menu, nobody sees stderr: the title tells for a while what F12 did.
class WindowTitle {
public:
    using Clock = std::chrono::steady_clock;

    static constexpr const char* kName = "Curvisca";

    // Shows `message` after the program's name.
    void show(SDL_Window* window, const char* message);
    // Puts back the program's name alone once the message's time is over.
    void restore_when_due(SDL_Window* window);
    // When the message's time is over: Clock::time_point::max() while none is shown.
    Clock::time_point due() const { return due_; }

private:
    Clock::time_point due_ = Clock::time_point::max();
};

}  // namespace gfx
