#pragma once

#include <memory>
#include <string>

#include "media/gif_recorder.h"
#include "media/wav_writer.h"
#include "platform/host.h"
#include "sound/figure_sound.h"
#include "sound/tone.h"

namespace gfx {

// The program's side of every device: the recording of the session and its sound, when they
// were asked for, the screenshots, and the sound of each figure. A recording or a WAV that fails
// to write is reported at once in one line on stderr and stopped; the session goes on.
class Session final : public Host {
public:
    // `record`: where the session is recorded as an animated GIF; `wav`: where its sound is
    // written as a WAV file; empty: not recorded. `pitch_hz`: the frequency of omega 1.
    explicit Session(std::string record, std::string wav = {}, double pitch_hz = sound::kDefaultPitchHz);

    void begin() override;
    bool recording() const override { return recorder_ != nullptr || wav_ != nullptr; }
    void shown(const Framebuffer& fb, double seconds) override;
    std::string screenshot(const Framebuffer& fb) override;
    void figure_begin(const sound::FigureCase& figure, double start_s, double length_s) override;
    std::vector<std::int16_t> figure_sound(double from_s) override;

    // Finishes the recording and the WAV, if any; false when one failed, now or earlier, after one
    // line on stderr.
    bool finish();

private:
    // Writes the current figure's sound into the WAV, cut at frame `limit` of the session.
    void write_figure(long long limit);

    std::string record_;
    std::string wav_path_;
    double pitch_hz_;
    std::unique_ptr<GifRecorder> recorder_;
    std::unique_ptr<WavWriter> wav_;
    // The current figure's sound, and the frame of the session where it starts.
    sound::FigureSound figure_;
    long long figure_start_ = 0;
    double end_s_ = 0;
    bool failed_ = false;
};

}  // namespace gfx
