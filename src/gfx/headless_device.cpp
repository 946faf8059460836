/*
 * Runs the program from a scripted list of keys: poll and wait both type the next one, and the end
 * of the list saves the screen and stops.
 */
#include "gfx/headless_device.h"

#include <cstdio>
#include <iostream>

#include "gfx/png.h"

namespace gfx {

HeadlessDevice::HeadlessDevice(HeadlessOptions options) : options_(std::move(options)) {}

void HeadlessDevice::close(const Framebuffer& fb) {
    if (!options_.png.empty()) save(fb, options_.png);
}

void HeadlessDevice::type_next(const Framebuffer& fb, KeyQueue& keys) {
    if (next_ == options_.keys.size()) {
        close(fb);
        throw Stop{0};
    }
    // Saved before the key is pushed, so each image shows the screen that key answers.
    if (!options_.frames_dir.empty()) {
        char name[24];
        std::snprintf(name, sizeof name, "/%04d.png", ++frames_written_);
        save(fb, options_.frames_dir + name);
    }
    keys.push(options_.keys[next_++]);
}

void HeadlessDevice::save(const Framebuffer& fb, const std::string& path) const {
    std::string error;
    if (!write_png(fb, path, error)) {
        // A failed write stops the run with code 1.
        std::cerr << "curvisca: " << error << '\n';
        throw Stop{1};
    }
}

}  // namespace gfx
