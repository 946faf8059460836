// The desktop module's one exported function, and the plain table of calls it hands the host.
// Nothing thrown inside the module leaves it: each call catches the module's exit and gives
// back its code.

#include "desktop/desktop_device.h"

namespace {

using gfx::DesktopDevice;
using gfx::DesktopExit;

DesktopDevice& device(void* self) { return *static_cast<DesktopDevice*>(self); }

template <typename Call>
int guarded(Call call) {
    try {
        call();
        return CURVISCA_GO_ON;
    } catch (const DesktopExit& exit) {
        return exit.exit_code;
    }
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int curvisca_desktop_entry(int version,
                                                                             const curvisca_desktop_options* options,
                                                                             const curvisca_host* host,
                                                                             curvisca_desktop* out) {
    if (version != CURVISCA_MODULE_VERSION) return CURVISCA_MODULE_VERSION;
    out->self = new DesktopDevice(*options, *host);
    out->probe = [](void* self) { return guarded([&] { device(self).probe(); }); };
    out->open = [](void* self) { return guarded([&] { device(self).open(); }); };
    out->close = [](void* self) { device(self).close(); };
    out->poll = [](void* self) { return guarded([&] { device(self).poll(); }); };
    out->wait = [](void* self) { return guarded([&] { device(self).wait(); }); };
    out->delay = [](void* self, int ms) { return guarded([&] { device(self).delay(ms); }); };
    out->figure_begin = [](void* self, long long passes) { device(self).figure_begin(passes); };
    out->figure_pass = [](void* self) { return guarded([&] { device(self).figure_pass(); }); };
    out->destroy = [](void* self) { delete &device(self); };
    return CURVISCA_MODULE_VERSION;
}
