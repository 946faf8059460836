#include "headless/stop_signals.h"

#include <signal.h>

#include <array>
#include <cstddef>

namespace gfx {

namespace {

constexpr std::array kSignals{SIGTERM, SIGINT, SIGHUP, SIGPIPE};

volatile sig_atomic_t caught = 0;
std::array<struct sigaction, kSignals.size()> earlier{};

extern "C" void note_signal(int signal) {
    if (caught == 0) caught = signal;
}

}  // namespace

StopSignals::StopSignals() {
    caught = 0;
    struct sigaction action {};
    action.sa_handler = note_signal;
    sigemptyset(&action.sa_mask);
    // Restarted: the run is never waiting in a system call it should give up.
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        sigaction(kSignals[i], nullptr, &earlier[i]);
        // One ignored from the start, as under nohup, stays ignored.
        if (earlier[i].sa_handler != SIG_IGN) sigaction(kSignals[i], &action, nullptr);
    }
}

StopSignals::~StopSignals() {
    for (std::size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &earlier[i], nullptr);
}

int caught_stop_signal() { return caught; }

int stop_signal_exit_code(int signal) { return signal == SIGPIPE ? 1 : 0; }

}  // namespace gfx
