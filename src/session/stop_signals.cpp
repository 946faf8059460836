#include "session/stop_signals.h"

#include <poll.h>
#include <signal.h>

#include <array>
#include <cerrno>
#include <cstddef>

#include "platform/end_signals.h"

namespace gfx {

namespace {

volatile sig_atomic_t caught = 0;
std::array<struct sigaction, kEndSignals.size()> earlier{};
struct sigaction earlier_file_size {};

extern "C" void note_signal(int signal) {
    if (caught == 0) caught = signal;
}

}  // namespace

StopSignals::StopSignals() {
    caught = 0;
    struct sigaction action {};
    action.sa_handler = note_signal;
    sigemptyset(&action.sa_mask);
    // Restarted: a write in progress is never cut short by a signal that only asks the run to end.
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < kEndSignals.size(); ++i) {
        sigaction(kEndSignals[i], nullptr, &earlier[i]);
        // One ignored from the start, as under nohup, stays ignored.
        if (earlier[i].sa_handler != SIG_IGN) sigaction(kEndSignals[i], &action, nullptr);
    }
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGXFSZ, &ignore, &earlier_file_size);
}

StopSignals::~StopSignals() {
    for (std::size_t i = 0; i < kEndSignals.size(); ++i) sigaction(kEndSignals[i], &earlier[i], nullptr);
    sigaction(SIGXFSZ, &earlier_file_size, nullptr);
}

int caught_stop_signal() { return caught; }

bool wait_for_input(int fd) {
    // Blocked from the look to the wait, which unblocks them in the same step: a signal cannot
    // slip in between and leave the wait to go on.
    sigset_t stops;
    sigset_t before;
    sigemptyset(&stops);
    for (const int s : kEndSignals) sigaddset(&stops, s);
    sigprocmask(SIG_BLOCK, &stops, &before);
    bool readable = false;
    while (caught == 0 && !readable) {
        pollfd wanted{fd, POLLIN, 0};
        // Anything but a signal (input, its end, an error) is for the read to take or report.
        readable = ppoll(&wanted, 1, nullptr, &before) > 0 || errno != EINTR;
    }
    sigprocmask(SIG_SETMASK, &before, nullptr);
    return readable;
}

}  // namespace gfx
