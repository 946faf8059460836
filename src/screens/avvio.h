#pragma once

#include <string>
#include <vector>

// Runs the program with the command line's arguments (without the program name) and gives the
// exit code: 0 after the exit command or a finished key script, 1 when the screen or a file
// fails, 2 for a wrong command line.
int AVVIA(const std::vector<std::string>& args);
