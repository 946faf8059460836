#include "desktop/window_signals.h"

#include <unistd.h>

#include <cstddef>

namespace gfx {

namespace {

constexpr std::array kEndAtOnce{SIGINT, SIGTERM, SIGHUP};

extern "C" void end_at_once(int) { _exit(0); }

// SDL's handler of SIGTERM makes the quit event.
extern "C" void hang_up(int) { raise(SIGTERM); }

// Gives `signal` the handler unless it was ignored from the start; what was there before goes
// into `earlier`.
void set_handler(int signal, void (*handler)(int), struct sigaction& earlier) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    sigaction(signal, nullptr, &earlier);
    if (earlier.sa_handler != SIG_IGN) sigaction(signal, &action, nullptr);
}

}  // namespace

EndAtOnceWhileSought::EndAtOnceWhileSought() {
    static_assert(std::tuple_size_v<decltype(earlier_)> == kEndAtOnce.size());
    for (std::size_t i = 0; i < kEndAtOnce.size(); ++i) set_handler(kEndAtOnce[i], end_at_once, earlier_[i]);
}

EndAtOnceWhileSought::~EndAtOnceWhileSought() {
    for (std::size_t i = 0; i < kEndAtOnce.size(); ++i) sigaction(kEndAtOnce[i], &earlier_[i], nullptr);
}

void end_session_on_signals() {
    struct sigaction earlier {};
    set_handler(SIGHUP, hang_up, earlier);
}

}  // namespace gfx
