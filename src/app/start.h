#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/device.h"

// Runs the program with the command line's arguments (without the program name) and gives the
// exit code: 0 after the exit command, a finished key script or an end signal; 1 when the screen
// or a file fails, and, with the outputs kept, when SIGPIPE stops a run or a window loses its
// display; 2 for a wrong command line or key script. Only a run that ends well keeps its
// outputs; one that fails changes no file.
int run_command_line(const std::vector<std::string>& args);

// Runs the program on the device and gives how it ended: the exit code, and the end signal that
// stopped it; the surface is left without a device.
gfx::Stop run_on_device(std::unique_ptr<gfx::Device> device);
