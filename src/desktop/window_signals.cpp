#include "desktop/window_signals.h"

#include <pthread.h>
#include <unistd.h>

#include <cstddef>

#include "platform/end_signals.h"

namespace gfx {

namespace {

// SDL's own, from its start: it turns them into a quit event.
constexpr std::array kSdlSignals{SIGINT, SIGTERM};

constexpr bool is_sdls(int signal) { return signal == SIGINT || signal == SIGTERM; }

volatile sig_atomic_t caught = 0;
// The thread that takes SDL's events. A signal sent to the process may be taken by any thread
// that does not block it, SDL's sound thread among them; SDL's threads block SIGTERM, so that
// one raised there would never be seen.
pthread_t events_thread;

// As a headless run stopped by the signal ends: a closed pipe is an output lost.
extern "C" void end_at_once(int signal) { _exit(signal == SIGPIPE ? 1 : 0); }

extern "C" void end_session(int signal) {
    if (caught == 0) caught = signal;
    // SDL's handler of SIGTERM makes the quit event; sent to the thread that waits for events,
    // it also cuts that wait short.
    pthread_kill(events_thread, SIGTERM);
}

// Gives `signal` the handler unless it is ignored (as from the start); what was there before goes
// into `earlier`.
void set_handler(int signal, void (*handler)(int), struct sigaction& earlier) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // A write in progress is never cut short by a signal that only asks the session to end.
    action.sa_flags = SA_RESTART;
    sigaction(signal, nullptr, &earlier);
    if (earlier.sa_handler != SIG_IGN) sigaction(signal, &action, nullptr);
}

void set_handler(int signal, void (*handler)(int)) {
    struct sigaction earlier {};
    set_handler(signal, handler, earlier);
}

}  // namespace

void end_at_once_on_signals() {
    for (const int signal : kEndSignals) {
        if (!is_sdls(signal)) set_handler(signal, end_at_once);
    }
}

EndAtOnceWhileSought::EndAtOnceWhileSought() {
    static_assert(std::tuple_size_v<decltype(earlier_)> == kSdlSignals.size());
    for (std::size_t i = 0; i < kSdlSignals.size(); ++i) set_handler(kSdlSignals[i], end_at_once, earlier_[i]);
}

EndAtOnceWhileSought::~EndAtOnceWhileSought() {
    for (std::size_t i = 0; i < kSdlSignals.size(); ++i) sigaction(kSdlSignals[i], &earlier_[i], nullptr);
}

void end_session_on_signals() {
    events_thread = pthread_self();
    for (const int signal : kEndSignals) {
        if (!is_sdls(signal)) set_handler(signal, end_session);
    }
}

int caught_end_signal() { return caught; }

}  // namespace gfx
