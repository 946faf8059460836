/*
 * Starts a program by fork and exec and collects its end with wait4, which gives the exit status
 * and the memory use in one call. The pid from launch goes to ended_already, which polls without
 * blocking, or to wait_for_end, which repeats that poll. The poll that finds the program ended
 * also reaps it, so its result must be kept: a later call has no child left to report.
 */
#include "probe/launch.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <thread>

namespace probe {

namespace {

bool read_all(int fd, void* data, std::size_t size) {
    auto* bytes = static_cast<char*>(data);
    std::size_t got = 0;
    // A pipe may deliver fewer bytes than asked for, so the reads add up until size is reached;
    // end of file before that counts as failure.
    while (got < size) {
        const ssize_t n = ::read(fd, bytes + got, size - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        got += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

Launched launch(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    // The child sends its clock reading, then either nothing (the pipe closes on exec) or errno.
    int pipe_fds[2];
    if (::pipe2(pipe_fds, O_CLOEXEC) != 0) throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
    const pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error(std::string("fork: ") + std::strerror(errno));
    if (pid == 0) {
        ::close(pipe_fds[0]);
        ::setpgid(0, 0);
        const Clock::rep now = Clock::now().time_since_epoch().count();
        if (::write(pipe_fds[1], &now, sizeof now) != sizeof now) ::_exit(127);
        ::execvp(args[0], args.data());
        const int error = errno;
        if (::write(pipe_fds[1], &error, sizeof error) != sizeof error) ::_exit(127);
        ::_exit(127);
    }
    ::close(pipe_fds[1]);
    Clock::rep stamp = 0;
    int error = 0;
    const bool stamped = read_all(pipe_fds[0], &stamp, sizeof stamp);
    // Here a failed read is the good outcome: a successful exec closes the child's end of the
    // pipe, and end of file arrives instead of errno.
    const bool failed = stamped && read_all(pipe_fds[0], &error, sizeof error);
    ::close(pipe_fds[0]);
    if (!stamped || failed) {
        ::waitpid(pid, nullptr, 0);
        throw std::runtime_error("cannot start " + argv[0] + (failed ? std::string(": ") + std::strerror(error) : ""));
    }
    return Launched{pid, Clock::time_point(Clock::duration(stamp))};
}

std::optional<Ended> ended_already(pid_t pid) {
    int status = 0;
    rusage usage{};
    pid_t got = 0;
    do {
        got = ::wait4(pid, &status, WNOHANG, &usage);
    } while (got < 0 && errno == EINTR);
    // With no such child to wait for, the default Ended comes back, so callers stop polling.
    if (got < 0) return Ended{};
    if (got == 0) return std::nullopt;
    Ended out;
    out.exited = WIFEXITED(status);
    out.exit_code = out.exited ? WEXITSTATUS(status) : -1;
    out.max_rss_kb = usage.ru_maxrss;
    return out;
}

Ended wait_for_end(pid_t pid, Clock::duration timeout) {
    const Clock::time_point deadline = Clock::now() + timeout;
    bool killed = false;
    for (;;) {
        if (const std::optional<Ended> ended = ended_already(pid)) return *ended;
        // The kill is sent once, to the whole group, and the loop then goes on until the program
        // is reaped. A zero timeout still polls once first.
        if (!killed && Clock::now() >= deadline) {
            ::kill(-pid, SIGKILL);
            killed = true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

}  // namespace probe
