#pragma once

#include <memory>
#include <string>

#include "media/gif_recorder.h"
#include "platform/host.h"

namespace gfx {

// The program's side of every device: the recording of the session, when one was asked for,
// and the screenshots.
class Session final : public Host {
public:
    // `record`: where the session is recorded as an animated GIF; empty: not recorded.
    explicit Session(std::string record);

    void begin() override;
    bool recording() const override { return recorder_ != nullptr; }
    void shown(const Framebuffer& fb, double seconds) override;
    std::string screenshot(const Framebuffer& fb) override;

    // Finishes the recording, if any; false after one line on stderr when it failed.
    bool finish();

private:
    std::string record_;
    std::unique_ptr<GifRecorder> recorder_;
};

}  // namespace gfx
