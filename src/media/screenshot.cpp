#include "media/screenshot.h"

#include <sys/stat.h>

#include <cstdio>

#include "media/file_replacement.h"
#include "media/png.h"

namespace gfx {

ScreenshotOutcome save_screenshot(const Framebuffer& fb) {
    for (int n = 1; n <= 9999; ++n) {
        char name[24];
        std::snprintf(name, sizeof name, "curvisca-%04d.png", n);
        // A link counts as a file, even one whose target is missing.
        struct stat there {};
        if (::lstat(name, &there) == 0) continue;
        // Written whole under a temporary name, then given a name no file has yet: a screenshot
        // never overwrites a file, and a failed one leaves nothing behind.
        FileReplacement file(name);
        if (!file.ok()) return {"", file.error()};
        std::string error;
        if (!write_png(fb, file.fd(), name, error)) return {"", error};
        if (file.commit_new()) return {name, std::string("screenshot saved to ") + name};
        // Another program took the name meanwhile: the next one.
        if (!file.taken()) return {"", file.error()};
    }
    return {"", "no screenshot saved: curvisca-0001.png to curvisca-9999.png all exist"};
}

}  // namespace gfx
