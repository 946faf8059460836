#include "startup/run.h"

#include <signal.h>

#include <exception>

#include "platform/diagnostic.h"
#include "screens/curvisca.h"
#include "surface/grafica.h"

gfx::Stop run_on_device(std::unique_ptr<gfx::Device> device) {
    gfx::use_device(std::move(device));
    gfx::Stop end;
    try {
        CURVISCA();
    } catch (const gfx::Stop& stop) {
        end = stop;
    } catch (const std::exception& e) {
        // Nothing else is thrown on purpose; whatever is still ends the run as an error does.
        gfx::say(e.what());
        end = gfx::Stop{1};
    }
    gfx::use_device(nullptr);
    return end;
}

int end_run(gfx::Session& session, int code, const std::string& cut_short) {
    if (code != 0) return code;
    if (!session.finish()) return 1;
    if (cut_short.empty()) return 0;
    gfx::say(cut_short);
    return 1;
}

int end_run(gfx::Session& session, const gfx::Stop& stop) {
    // Every other end signal ends a run as its own end does, and says nothing.
    return end_run(session, stop.exit_code,
                   stop.signal == SIGPIPE ? "stopped by SIGPIPE: a pipe it wrote to was closed" : "");
}
