#pragma once

#include <string>

#include "platform/device.h"
#include "session/session.h"

namespace gfx {

// The one end of every run, however it stopped, and its exit code. A run that failed (`code`
// not 0) keeps none of its outputs. One that ended well has every output committed; cut short by
// what it could not go on without (`cut_short`, one line that says what), it then ends with 1
// after that line.
int end_run(Session& session, int code, const std::string& cut_short);
// The end of a run that `stop` ended: cut short when SIGPIPE stopped it, a pipe it wrote to.
int end_run(Session& session, const Stop& stop);

}  // namespace gfx
