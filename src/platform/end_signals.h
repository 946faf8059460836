#pragma once

#include <signal.h>

#include <array>

namespace gfx {

// The signals that end a run as its own end does, on every front end: the run stops where it
// stands and keeps its outputs. Header-only, so that the window module takes the same ones.
inline constexpr std::array kEndSignals{SIGTERM, SIGINT, SIGHUP, SIGPIPE, SIGUSR1, SIGUSR2, SIGALRM};

}  // namespace gfx
