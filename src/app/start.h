#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/device.h"

// Runs the program with the command line's arguments (without the program name) and gives the
// exit code: 0 after the exit command or a finished key script, 1 when the screen or a file
// fails, 2 for a wrong command line.
int run_command_line(const std::vector<std::string>& args);

// Runs the program on the device and gives its exit code; the surface is left without a device.
int run_on_device(std::unique_ptr<gfx::Device> device);
