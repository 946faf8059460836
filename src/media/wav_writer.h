#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "media/commit_set.h"
#include "media/file_replacement.h"

namespace gfx {

// Writes a 48 kHz, 16-bit stereo WAV file from the start on, frame after frame, in the form every
// reader takes: plain PCM (format tag 1, a 16-byte format chunk) in a RIFF file; only a file that
// grows past the 4 GiB a RIFF header can count is RF64, its sizes in the ds64 chunk that stands
// in the place a JUNK chunk keeps for it in a smaller file (EBU Tech 3306). The file is claimed at
// once and written under a temporary name beside it (see FileReplacement); it appears under its
// name only at commit(), and a writer dropped before that leaves nothing. Errors never throw: on
// the first failure writing stops, ok() turns false and error() holds one line "cannot write
// <path>: <the system's reason>".
class WavWriter {
public:
    // A path that cannot be created gives ok() false at once.
    explicit WavWriter(std::string path);
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    // Appends interleaved frames (left, right).
    void write(std::span<const std::int16_t> samples);
    // Appends silence up to frame `frame`; nothing when the file is that long already. A long
    // silence costs no writing: the file system keeps it as a hole where it can.
    void silence_until(long long frame);
    long long frames() const { return frames_; }
    // Writes the header and closes the file, on the disk under its temporary name; false, with
    // error() set, when anything failed. Later calls change nothing.
    bool finish();
    // finish() if not done, then gives the file its name.
    bool commit();
    // Hands the finished file to `set`, to be named there with the run's other outputs.
    void add_to(CommitSet& set);

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

private:
    // Writes what is pending at the file's end; false after fail().
    bool flush();
    void fail(int error);

    std::string path_;
    FileReplacement file_;
    std::string error_;
    // Samples not yet written, as the file holds them, and where the file ends on the disk.
    std::vector<unsigned char> pending_;
    long long written_bytes_ = 0;
    long long frames_ = 0;
    bool finished_ = false;
};

}  // namespace gfx
