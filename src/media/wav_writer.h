#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "media/commit_set.h"
#include "media/file_replacement.h"

struct sf_private_tag;

namespace gfx {

// Writes a 48 kHz, 16-bit stereo WAV file from the start on, frame after frame: RF64 where it
// passes the 4 GiB a WAV header can count, a WAV otherwise. The file is claimed at once and
// written under a temporary name beside it (see FileReplacement); it appears under its name only
// at commit(), and a writer dropped before that leaves nothing. Errors never throw: on the first
// failure writing stops, ok() turns false and error() holds one line "cannot write <path>:
// <reason>".
class WavWriter {
public:
    // A path that cannot be created gives ok() false at once.
    explicit WavWriter(std::string path);
    ~WavWriter();
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    // Appends interleaved frames (left, right).
    void write(std::span<const std::int16_t> samples);
    // Appends silence up to frame `frame`; nothing when the file is that long already. A long
    // silence costs no writing: the file system keeps it as a hole where it can.
    void silence_until(long long frame);
    long long frames() const { return frames_; }
    // Closes the file, its header written, on the disk under its temporary name; false, with
    // error() set, when anything failed. Later calls change nothing.
    bool finish();
    // finish() if not done, then gives the file its name.
    bool commit();
    // Hands the finished file to `set`, to be named there with the run's other outputs.
    void add_to(CommitSet& set);

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

private:
    void fail(const std::string& reason);

    std::string path_;
    FileReplacement file_;
    std::string error_;
    sf_private_tag* sf_ = nullptr;  // null once finished or failed
    long long frames_ = 0;
    bool finished_ = false;
};

}  // namespace gfx
