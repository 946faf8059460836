#pragma once

#include <signal.h>

#include <array>

namespace gfx {

// The signals of a window session. SDL turns SIGINT and SIGTERM into a quit event, which ends
// the session as closing the window does: the recording finished, exit code 0. What else ends a
// session, and how, is set here.

// While the display is sought, SIGINT, SIGTERM and SIGHUP end the program at once: a server that
// accepts the connection and never answers holds the opening for long, and nothing is shown or
// written yet. Signals ignored from the start (as under nohup) stay ignored; the handlers from
// before come back when this ends.
class EndAtOnceWhileSought {
public:
    EndAtOnceWhileSought();
    ~EndAtOnceWhileSought();
    EndAtOnceWhileSought(const EndAtOnceWhileSought&) = delete;
    EndAtOnceWhileSought& operator=(const EndAtOnceWhileSought&) = delete;

private:
    std::array<struct sigaction, 3> earlier_{};
};

// Once the display is found and SDL's own handlers are in place, until the process ends:
// SIGHUP, unless ignored from the start, ends the session as SIGTERM does.
void end_session_on_signals();

}  // namespace gfx
