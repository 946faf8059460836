#include "session/end_run.h"

#include <signal.h>

#include "platform/diagnostic.h"

namespace gfx {

int end_run(Session& session, int code, const std::string& cut_short) {
    if (code != 0) return code;
    if (!session.finish()) return 1;
    if (cut_short.empty()) return 0;
    say(cut_short);
    return 1;
}

int end_run(Session& session, const Stop& stop) {
    // Every other end signal ends a run as its own end does, and says nothing.
    return end_run(session, stop.exit_code,
                   stop.signal == SIGPIPE ? "stopped by SIGPIPE: a pipe it wrote to was closed" : "");
}

}  // namespace gfx
