#pragma once

namespace gfx {

// While one lives, SIGTERM, SIGINT, SIGHUP and SIGPIPE no longer end the process at once: they
// are noted, and the headless device ends the run at its next look, as a finished script does,
// with the screen written and the recording finished. A signal ignored when the
// program started (nohup) stays ignored. The earlier handlers come back after.
class StopSignals {
public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;
};

// The first of those signals caught, or 0.
int caught_stop_signal();

// The exit code a run stopped by `signal` ends with: 0 for SIGTERM, SIGINT and SIGHUP, as
// after closing a window; 1 for SIGPIPE, an output that was lost.
int stop_signal_exit_code(int signal);

}  // namespace gfx
