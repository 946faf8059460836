#pragma once

#include <sys/types.h>

#include <cstdint>

namespace probe {

// What the kernel has counted for every thread of a process so far.
struct ThreadTotals {
    std::uint64_t run_ns = 0;       // time on a CPU, /proc/PID/task/*/schedstat
    std::uint64_t voluntary = 0;    // sleeps given up by the thread: its wake-ups
    std::uint64_t involuntary = 0;  // preemptions
    int threads = 0;
};

ThreadTotals thread_totals(pid_t pid);

// The peak resident set so far, VmHWM of /proc/PID/status, in kB; -1 when it cannot be read.
long peak_rss_kb(pid_t pid);

}  // namespace probe
