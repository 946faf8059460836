/*
 * Runs the program in a forked child and lets a test follow it from outside by pid and by pipe.
 * start_child gives the pid that the other two calls take; waits_for_input only observes, while
 * wait_child also reaps, so it comes last. Both poll against a steady-clock deadline, which
 * changes to the system time do not move.
 */
#include "support/child.h"

#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "app/start.h"

namespace gfx {

namespace {

constexpr auto kPoll = std::chrono::milliseconds(5);

bool before(std::chrono::steady_clock::time_point end) { return std::chrono::steady_clock::now() < end; }

std::chrono::steady_clock::time_point after(double seconds) {
    return std::chrono::steady_clock::now() +
           std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
}

}  // namespace

pid_t start_child(const std::vector<std::string>& args, int in, int out, int err) {
    // The parent returns here with the child's pid, or -1 if the fork failed; only the child,
    // which sees 0, goes on.
    const pid_t child = ::fork();
    if (child != 0) return child;
    const int streams[] = {in, out, err};
    for (int fd = 0; fd < 3; ++fd) {
        if (streams[fd] >= 0 && streams[fd] != fd) ::dup2(streams[fd], fd);
    }
    // _exit skips the exit handlers and stdio buffers copied from the test process, which would
    // otherwise run or be flushed a second time.
    _exit(run_command_line(args));
}

std::optional<int> wait_child(pid_t pid, double seconds) {
    const auto end = after(seconds);
    int status = 0;
    for (;;) {
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) return status;
        if (done < 0 || !before(end)) break;
        std::this_thread::sleep_for(kPoll);
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    return std::nullopt;
}

bool waits_for_input(pid_t pid, double seconds) {
    const auto end = after(seconds);
    // The kernel's line starts with the number of the call the process is blocked in. The trailing
    // space keeps a longer number with the same first digits from matching.
    const std::string wanted = std::to_string(SYS_ppoll) + " ";
    while (before(end)) {
        std::ifstream syscall("/proc/" + std::to_string(pid) + "/syscall");
        std::string line;
        std::getline(syscall, line);
        if (line.rfind(wanted, 0) == 0) return true;
        // A line that cannot be read ends the wait early instead of using up the deadline.
        if (!syscall) return false;
        std::this_thread::sleep_for(kPoll);
    }
    return false;
}

std::string read_all(int fd) {
    std::string out;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) out.append(buffer, static_cast<std::size_t>(n));
    return out;
}

}  // namespace gfx
