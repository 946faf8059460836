#pragma once

#include <memory>
#include <string>

#include "media/gif_recorder.h"
#include "platform/host.h"

namespace gfx {

// The program's side of every device: the recording of the session, when one was asked for,
// and the screenshots. A recording that fails to write is reported at once in one line on
// stderr and stopped; the session goes on.
class Session final : public Host {
public:
    // `record`: where the session is recorded as an animated GIF; empty: not recorded.
    explicit Session(std::string record);

    void begin() override;
    bool recording() const override { return recorder_ != nullptr; }
    void shown(const Framebuffer& fb, double seconds) override;
    std::string screenshot(const Framebuffer& fb) override;

    // Finishes the recording, if any; false when it failed, now or earlier, after one line on stderr.
    bool finish();

private:
    std::string record_;
    std::unique_ptr<GifRecorder> recorder_;
    bool failed_ = false;
};

}  // namespace gfx
