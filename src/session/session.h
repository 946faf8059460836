#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "media/frame_folder.h"
#include "media/gif_recorder.h"
#include "media/png_output.h"
#include "media/vector_output.h"
#include "media/wav_writer.h"
#include "platform/host.h"
#include "sound/figure_sound.h"
#include "sound/sample_format.h"
#include "sound/tone.h"

namespace gfx {

// The files a run writes; an empty name: not written.
struct SessionFiles {
    // The last screen, "-" for standard output; headless only.
    std::string png;
    // The folder of the screens before each key; headless only.
    std::string frames;
    // How many keys the script has, when known, for the frames' numbers.
    std::optional<std::size_t> key_count;
    // The session as an animated GIF, and its sound as a WAV file.
    std::string record;
    std::string wav;
    // The last screen as vectors, "-" for standard output; headless only. `picture` draws the
    // screen it is given again as vectors: from the record that the surface keeps of its drawing,
    // which the run does not reach from here.
    std::string svg;
    std::string pdf;
    std::function<vec::Document(const Framebuffer&)> picture;
    PdfInfo pdf_info;
};

// The program's side of every device: the outputs of the run, the screenshots, and the sound of
// each figure. Every output is claimed before anything is shown and committed only by finish(),
// once the run has ended well: a session dropped without it, as after an error, throws every
// output away and leaves each earlier file as it was. A recording or a WAV that fails to write
// is reported at once in one line on stderr and stopped; the session goes on, and keeps nothing.
class Session final : public Host {
public:
    // `pitch_hz`: the frequency of omega 1.
    explicit Session(SessionFiles files = {}, double pitch_hz = sound::kDefaultPitchHz);

    // Claims every output not claimed yet; false after one line on stderr naming the first that
    // cannot be, and then none is held.
    bool claim();
    // claim(), or Stop{1}.
    void begin() override;
    bool recording() const override { return recorder_ != nullptr || wav_ != nullptr; }
    void shown(const Framebuffer& fb, double seconds) override;
    void last_screen(const Framebuffer& fb) override;
    void before_key(const Framebuffer& fb) override;
    std::string screenshot(const Framebuffer& fb) override;
    void figure_begin(const sound::FigureCase& figure, double start_s, double length_s) override;
    void live_sound(const sound::LiveFigure* figure, double at_s) override;
    std::vector<std::int16_t> figure_sound(double from_s) override;

    // Finishes every output, and then, all of them whole on the disk, gives them their names,
    // all or none (see CommitSet). False, after one line on stderr, when one failed, now or
    // earlier: then no output is kept, and every earlier file is as it was.
    bool finish();

private:
    // Writes the current figure's sound into the WAV, cut at frame `limit` of the session.
    void write_figure(long long limit);
    // Writes the last screen's vector picture into each vector output.
    void write_pictures(const vec::Document& picture);
    // Writes the live sound into the WAV up to frame `until` of the session.
    void write_live(long long until);
    // Says a WAV that failed, and writes no more into it.
    void check_wav();
    void drop_outputs();

    SessionFiles files_;
    double pitch_hz_;
    std::unique_ptr<PngOutput> png_;
    std::unique_ptr<VectorOutput> svg_;
    std::unique_ptr<VectorOutput> pdf_;
    std::unique_ptr<FrameFolder> frames_;
    std::unique_ptr<GifRecorder> recorder_;
    std::unique_ptr<WavWriter> wav_;
    bool claimed_ = false;
    // The screen --png writes to standard output, the last given; a file has it already once
    // png_written_.
    std::unique_ptr<Framebuffer> last_screen_;
    bool png_written_ = false;
    // The same for the vector pictures: the one for standard output, kept until finish().
    std::unique_ptr<vec::Document> last_picture_;
    bool pictures_written_ = false;
    // The current figure's sound, and the frame of the session where it starts.
    sound::FigureSound figure_;
    long long figure_start_ = 0;
    // The live sound, and the frame of the session up to which it is written.
    sound::LiveTone live_;
    long long live_written_ = 0;
    double end_s_ = 0;
    bool failed_ = false;
};

}  // namespace gfx
