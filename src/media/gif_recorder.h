#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "draw/framebuffer.h"

struct GifFileType;

namespace gfx {

class CommitSet;
class DescriptorSink;
class FileReplacement;

// Records the screen as an animated GIF89a: 640 x 480, the 16 colours of kPalette, looping
// forever. The screen is sampled on a fixed cadence of 40 ms (25 slots a second); consecutive
// slots showing the same picture become one frame whose delay is their sum (4 cs a slot), split
// into several frames where a hold passes the 655.35 s a GIF delay can hold. The first frame is
// the whole screen; each later one only the rectangle that changed since the frame before it,
// drawn over it. Only two pictures are kept, whatever the length of the recording.
// The file is claimed at once and written under a temporary name (see FileReplacement); it takes
// its own only at commit(), so an earlier file of that name stays until then, and stays as it was
// after a failure or when the recorder is dropped without commit(). Errors never throw: on the
// first failure writing stops, the unfinished file is removed, ok() turns false and error()
// holds one line "cannot write <path>: <reason>".
class GifRecorder {
public:
    static constexpr double kSlotsPerSecond = 25.0;

    // Starts a recording at `path`; a path that cannot be created gives ok() false at once.
    explicit GifRecorder(std::string path);
    // Without commit(), throws the recording away.
    ~GifRecorder();
    GifRecorder(const GifRecorder&) = delete;
    GifRecorder& operator=(const GifRecorder&) = delete;

    // The screen as it is at time `seconds` since the start of the session (non-decreasing; an
    // earlier time counts as the latest one given). The picture shown at a slot is the last one
    // given at or before that slot's time; the recording starts at the first slot that has one.
    // Cheap between slot boundaries, so it may be called after every drawing pass.
    void frame(const Framebuffer& fb, double seconds);
    // Writes the last frame, held for `hold_seconds` (at least one slot), and closes the file,
    // on the disk under its temporary name. Without any frame given, the file holds a black
    // screen. Later calls change nothing.
    bool finish(double hold_seconds = 1.0);
    // finish() if not done, then gives the file its name.
    bool commit();
    // Hands the finished file to `set`, to be named there with the run's other outputs.
    void add_to(CommitSet& set);

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

private:
    using Picture = std::vector<std::uint8_t>;

    void show_latest_until(long long slot);
    void write_run();
    void write_frame(const Rect& rect, int delay_cs);
    bool put(int giflib_result);
    void fail(int giflib_error);

    std::string path_;
    std::string error_;
    std::unique_ptr<FileReplacement> file_;  // null once committed or failed
    std::unique_ptr<DescriptorSink> sink_;   // giflib's output into the file
    GifFileType* gif_ = nullptr;             // null once finished or failed
    // The picture of the slots not written yet, and what it changes against the last frame written.
    Picture run_;
    Rect run_rect_ = kScreenRect;
    long long run_slots_ = 0;
    // The last picture given, shown from slot latest_slot_ on (-1 until a frame is given).
    Picture latest_;
    long long latest_slot_ = -1;
};

}  // namespace gfx
