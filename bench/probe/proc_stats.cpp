/*
 * Reads the kernel's counters for a process from the text files under /proc. The totals are sums
 * over the threads alive at the call, so a caller takes two readings and subtracts them to get the
 * use over an interval.
 */
#include "probe/proc_stats.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace probe {

namespace {

// The number after "KEY:" in a /proc status file, or -1.
long long status_field(const std::filesystem::path& file, const std::string& key) {
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        // Matching from the start of the line keeps voluntary_ctxt_switches from matching the
        // nonvoluntary line. stoll skips the blanks before the number and stops at a unit such as
        // kB.
        if (line.compare(0, key.size() + 1, key + ":") == 0) return std::stoll(line.substr(key.size() + 1));
    }
    return -1;
}

}  // namespace

ThreadTotals thread_totals(pid_t pid) {
    ThreadTotals out;
    std::error_code ec;
    // Threads that end between the listing and the reading are simply left out.
    for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", ec)) {
        std::ifstream schedstat(task.path() / "schedstat");
        std::uint64_t run_ns = 0;
        if (!(schedstat >> run_ns)) continue;
        const long long voluntary = status_field(task.path() / "status", "voluntary_ctxt_switches");
        const long long involuntary = status_field(task.path() / "status", "nonvoluntary_ctxt_switches");
        // Nothing is added until all three counters are read, so a thread counts wholly or not at
        // all.
        if (voluntary < 0 || involuntary < 0) continue;
        out.run_ns += run_ns;
        out.voluntary += static_cast<std::uint64_t>(voluntary);
        out.involuntary += static_cast<std::uint64_t>(involuntary);
        ++out.threads;
    }
    return out;
}

long peak_rss_kb(pid_t pid) {
    return static_cast<long>(status_field("/proc/" + std::to_string(pid) + "/status", "VmHWM"));
}

}  // namespace probe
