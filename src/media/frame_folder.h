#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "draw/framebuffer.h"
#include "media/commit_set.h"
#include "media/file_replacement.h"

namespace gfx {

// The numbers of a run's frames: `count` of them from `first`, each with `digits` digits.
struct FrameNumbers {
    unsigned long long first = 1;
    std::size_t digits = 4;

    // The name of the i-th frame: its number, with zeros before it to `digits`, and .png.
    std::string name(std::size_t i) const;
};

// The numbers of `count` frames added to a folder whose frame name that sorts last (in byte
// order) has the digits `last`, "" when it holds no frame, such that every new name sorts after
// every name there, in the order of the frames: each with as many digits as the last needs, at
// least four and at least as many as `last` has; numbered on from `last` (from 1 without it)
// where that fits in its digits, else from `last` with zeros added, which sorts right after it
// (after 9998: 99980). Nothing when no number of up to 18 digits would do.
std::optional<FrameNumbers> frames_after(std::string_view last, std::size_t count);

// The frames of a run in a folder, as NNNN.png, added to what the folder holds and never over a
// file. Each frame is written whole under a temporary name (see FileReplacement), and all of
// them are given their names only in a CommitSet, when the run has ended, so that their count is
// known however the keys came: they are named as frames_after() numbers them after the frames
// there at that moment, and a name another program takes at that instant has the rest number on
// after it. A run that fails adds nothing, not even the folders made for it. Errors never throw:
// ok() turns false and error() holds one line.
class FrameFolder final : private NewNames {
public:
    // Makes `folder` if missing and claims its first frame. `frames`: how many the run may add,
    // when that is known, for the temporary files' names.
    FrameFolder(std::string folder, std::optional<std::size_t> frames);
    // Without kept(): the frames and the folders made for them go.
    ~FrameFolder() override;
    FrameFolder(const FrameFolder&) = delete;
    FrameFolder& operator=(const FrameFolder&) = delete;

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

    // Writes the screen as the next frame, on the disk under its temporary name, and claims the
    // one after it.
    bool add(const Framebuffer& fb);
    // Hands every frame written to `set`, to be named there, with the folders that hold the
    // folders made for them.
    void add_to(CommitSet& set);
    // The set has committed: the folders made stay.
    void kept() { kept_ = true; }

private:
    bool plan(std::size_t count, std::string& error) override;
    std::string name(std::size_t i) const override { return numbers_.name(i); }
    bool claim_next();
    bool fail(const std::string& error);

    std::string folder_;
    // The folders made for the frames, outermost first.
    std::vector<std::string> made_;
    // The numbers planned: at first for the temporary files' names only, at the commit for good.
    FrameNumbers numbers_;
    std::unique_ptr<FileReplacement> next_;
    std::vector<std::unique_ptr<FileReplacement>> written_;
    std::string error_;
    bool kept_ = false;
};

}  // namespace gfx
