#include "media/screenshot.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "media/png.h"

namespace gfx {

std::string save_screenshot(const Framebuffer& fb) {
    for (int n = 1; n <= 9999; ++n) {
        char name[24];
        std::snprintf(name, sizeof name, "curvisca-%04d.png", n);
        // Creating the file exclusively claims the name, so that no file is ever overwritten.
        const int fd = ::open(name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) return std::string("cannot write ") + name + ": " + std::strerror(errno);
        ::close(fd);
        std::string error;
        if (write_png(fb, name, error)) return std::string("screenshot saved to ") + name;
        std::remove(name);
        return error;
    }
    return "no screenshot saved: curvisca-0001.png to curvisca-9999.png all exist";
}

}  // namespace gfx
