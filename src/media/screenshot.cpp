#include "media/screenshot.h"

#include <unistd.h>

#include <cstdio>

#include "media/file_replacement.h"
#include "media/png.h"

namespace gfx {

ScreenshotOutcome save_screenshot(const Framebuffer& fb) {
    for (int n = 1; n <= 9999; ++n) {
        char name[24];
        std::snprintf(name, sizeof name, "curvisca-%04d.png", n);
        if (::access(name, F_OK) == 0) continue;
        // Written whole under a temporary name, then given a name no file has yet: a screenshot
        // never overwrites a file, and a failed one leaves nothing behind.
        FileReplacement file(name);
        std::string error;
        if (!write_png(fb, file, error)) return {"", error};
        if (file.commit_new()) return {name, std::string("screenshot saved to ") + name};
        // Another program took the name meanwhile: the next one.
        if (!file.taken()) return {"", file.error()};
    }
    return {"", "no screenshot saved: curvisca-0001.png to curvisca-9999.png all exist"};
}

}  // namespace gfx
