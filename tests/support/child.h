#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace gfx {

// The program run from a shell, in a child process: run_command_line(args), with its standard
// streams on the descriptors given (-1: the test's own). The child's descriptors are its own
// copies, so the test may close them after.
pid_t start_child(const std::vector<std::string>& args, int in = -1, int out = -1, int err = -1);

// The child's wait status once it has ended, waiting at most `seconds`; a child still running
// then is killed and nothing comes back.
std::optional<int> wait_child(pid_t pid, double seconds = 60);

// Whether the child comes to wait for input (in ppoll) within `seconds`.
bool waits_for_input(pid_t pid, double seconds = 60);

// The whole of what can be read from `fd` until its end.
std::string read_all(int fd);

}  // namespace gfx
