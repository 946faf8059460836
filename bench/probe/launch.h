#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace probe {

using Clock = std::chrono::steady_clock;

// A program the probe started, leader of a process group of its own.
struct Launched {
    pid_t pid = 0;
    // Taken by the child just before exec, on the clock the probe reads too.
    Clock::time_point exec_time;
};

// Throws std::runtime_error when the program cannot be started.
Launched launch(const std::vector<std::string>& argv);

struct Ended {
    bool exited = false;  // false: it had to be killed after the timeout
    int exit_code = -1;
    long max_rss_kb = 0;  // the kernel's peak resident set of the process, as its parent sees it
};

// Waits up to `timeout` for the program to end, then kills its process group.
Ended wait_for_end(pid_t pid, Clock::duration timeout);

// Whether the program has ended already; if so, how, without waiting.
std::optional<Ended> ended_already(pid_t pid);

}  // namespace probe
