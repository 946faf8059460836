#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "draw/framebuffer.h"
#include "media/file_replacement.h"

namespace gfx {

// The frames of a run in a folder, as NNNN.png: numbered on from the highest number among the
// names of digits and .png already there, so that frames are added and never overwrite one.
// Each frame is written whole under a temporary name (see FileReplacement) and all of them are
// given their names only by commit(): a run that fails adds nothing, not even the folders made
// for it. Errors never throw: ok() turns false and error() holds one line.
class FrameFolder {
public:
    // Makes `folder` if missing and claims its first frame. `frames`: how many the run may add,
    // when that is known, so that the numbers get as many digits as the last needs (at least
    // four) and the names sort in order.
    FrameFolder(std::string folder, std::optional<std::size_t> frames);
    // Without commit(): the frames and the folders made for them go.
    ~FrameFolder();
    FrameFolder(const FrameFolder&) = delete;
    FrameFolder& operator=(const FrameFolder&) = delete;

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

    // Writes the screen as the next frame, on the disk under its temporary name, and claims the
    // one after it.
    bool add(const Framebuffer& fb);
    // Names every frame written, in order, never over a file, then puts the folder on the disk.
    bool commit();

private:
    bool claim_next();
    bool fail(const std::string& error);

    std::string folder_;
    // The folders made for the frames, outermost first.
    std::vector<std::string> made_;
    unsigned long long next_number_ = 1;
    std::size_t digits_ = 4;
    std::unique_ptr<FileReplacement> next_;
    std::vector<std::unique_ptr<FileReplacement>> written_;
    std::string error_;
    bool committed_ = false;
};

}  // namespace gfx
