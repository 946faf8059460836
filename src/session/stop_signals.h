#pragma once

namespace gfx {

// While one lives, the end signals (platform/end_signals.h) no longer end the process at once:
// they are noted, and the headless device ends the run at its next look, as a finished script
// does, with every output finished. A signal ignored when the program started (nohup) stays
// ignored. SIGXFSZ is ignored, so that a file past the size limit is a write that fails, said in
// one line, and not a process killed with its temporary files left behind. The earlier handlers
// come back after.
class StopSignals {
public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;
};

// The first of those signals caught, or 0.
int caught_stop_signal();

// Waits until `fd` has input, or its end, to be read at once; false when a stop signal came
// first. A signal that comes just before the wait ends it all the same.
bool wait_for_input(int fd);

}  // namespace gfx
