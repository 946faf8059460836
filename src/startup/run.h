#pragma once

#include <memory>
#include <string>

#include "platform/device.h"
#include "session/session.h"

// How every front end runs the program and ends the run: a main of a front end's own runs it on
// its device with run_on_device and ends it with end_run, as the command line's entry does.

// Runs the program on the device and gives how it ended: the exit code, and the end signal that
// stopped it; the surface is left without a device.
gfx::Stop run_on_device(std::unique_ptr<gfx::Device> device);

// The one end of every run, however it stopped, and its exit code. A run that failed (`code`
// not 0) keeps none of its outputs. One that ended well has every output committed; cut short by
// what it could not go on without (`cut_short`, one line that says what), it then ends with 1
// after that line.
int end_run(gfx::Session& session, int code, const std::string& cut_short);
// The end of a run that `stop` ended: cut short when SIGPIPE stopped it, a pipe it wrote to.
int end_run(gfx::Session& session, const gfx::Stop& stop);
