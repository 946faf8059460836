#pragma once

#include <memory>

#include "platform/device.h"

// Runs the program on the device and gives how it ended: the exit code, and the end signal that
// stopped it; the surface is left without a device. Every front end runs the program here, and a
// run with a session ends through its end_run (session/end_run.h).
gfx::Stop run_on_device(std::unique_ptr<gfx::Device> device);
