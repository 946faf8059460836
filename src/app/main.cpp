/*
 * Passes the arguments after the program's name to run_command_line.
 */
#include <string>
#include <vector>

#include "app/start.h"

int main(int argc, char** argv) { return run_command_line(std::vector<std::string>(argv + 1, argv + argc)); }
