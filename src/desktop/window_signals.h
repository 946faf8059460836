#pragma once

#include <signal.h>

#include <array>

namespace gfx {

// The signals of a window session: the end signals of every run (platform/end_signals.h), each
// ending the program with the exit code it gives a headless run (SIGPIPE 1, the others 0).
// Signals ignored from the start (as under nohup) stay ignored.
//
// Until the display is found each ends the program at once: a server that accepts the connection
// and never answers holds the opening for long, and nothing is shown, nor any output claimed,
// before it answers. Once it is found each ends the session as closing the window does: SDL turns
// SIGINT and SIGTERM into a quit event, and each of the others, noted, into SIGTERM.

// From the module's start: every end signal but SIGINT and SIGTERM ends the program at once.
// Those two are left as they are for SDL, whose start gives them its handlers.
void end_at_once_on_signals();

// While one lives, SIGINT and SIGTERM end the program at once too; SDL's handlers come back when
// it ends.
class EndAtOnceWhileSought {
public:
    EndAtOnceWhileSought();
    ~EndAtOnceWhileSought();
    EndAtOnceWhileSought(const EndAtOnceWhileSought&) = delete;
    EndAtOnceWhileSought& operator=(const EndAtOnceWhileSought&) = delete;

private:
    std::array<struct sigaction, 2> earlier_{};
};

// Once the display is found, on the thread of SDL's events, until the process ends: every end
// signal ends the session.
void end_session_on_signals();

// The first end signal other than SIGINT and SIGTERM caught since end_session_on_signals(), or 0.
int caught_end_signal();

}  // namespace gfx
