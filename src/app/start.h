#pragma once

#include <string>
#include <vector>

// Runs the program with the command line's arguments (without the program name) and gives the
// exit code: 0 after the exit command, a finished key script or an end signal; 1 when the screen
// or a file fails, and, with the outputs kept, when SIGPIPE stops a run or a window loses its
// display; 2 for a wrong command line or key script. Only a run that ends well keeps its
// outputs; one that fails changes no file.
int run_command_line(const std::vector<std::string>& args);
