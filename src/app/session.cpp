/*
 * Turns the moments a device reports into a GIF and a WAV on one session clock, in seconds from
 * the device and in sound frames within the WAV. Pictures go to the recorder as they are shown,
 * but a figure's sound waits in figure_ until the next figure or finish() tells where to cut it.
 * The latest moment seen, end_s_, sets the WAV's length. A null recorder_ or wav_ means that
 * output is off, unopened or dropped after a failure.
 */
#include "app/session.h"

#include <algorithm>
#include <iostream>

#include "media/screenshot.h"
#include "platform/device.h"

namespace gfx {

Session::Session(std::string record, std::string wav, double pitch_hz)
    : record_(std::move(record)), wav_path_(std::move(wav)), pitch_hz_(pitch_hz) {}

// An output already open is kept, so a repeated call does not restart it.
void Session::begin() {
    if (!record_.empty() && recorder_ == nullptr) {
        recorder_ = std::make_unique<GifRecorder>(record_);
        if (!recorder_->ok()) {
            std::cerr << "curvisca: " << recorder_->error() << '\n';
            recorder_.reset();
            throw Stop{1};
        }
    }
    if (!wav_path_.empty() && wav_ == nullptr) {
        wav_ = std::make_unique<WavWriter>(wav_path_);
        if (!wav_->ok()) {
            std::cerr << "curvisca: " << wav_->error() << '\n';
            wav_.reset();
            recorder_.reset();
            throw Stop{1};
        }
    }
}

void Session::shown(const Framebuffer& fb, double seconds) {
    // Moved on even without a GIF, since the WAV's length depends on it.
    end_s_ = std::max(end_s_, seconds);
    if (recorder_ == nullptr) return;
    recorder_->frame(fb, seconds);
    if (recorder_->ok()) return;
    // Said at once; the session goes on unrecorded, and its exit status tells of the loss.
    std::cerr << "curvisca: " << recorder_->error() << "; recording stopped\n";
    recorder_.reset();
    failed_ = true;
}

std::string Session::screenshot(const Framebuffer& fb) {
    const ScreenshotOutcome outcome = save_screenshot(fb);
    std::cerr << "curvisca: " << outcome.line << '\n';
    return outcome.name.empty() ? outcome.line : outcome.name;
}

void Session::write_figure(long long limit) {
    if (wav_ == nullptr || figure_.frames() == 0) return;
    // A figure starting a moment before the last one's sound ends on the clock follows it.
    const long long start = std::max(figure_start_, wav_->frames());
    wav_->silence_until(start);
    wav_->write(figure_.cut_at(limit - start));
    figure_.end();
    if (wav_->ok()) return;
    std::cerr << "curvisca: " << wav_->error() << "; sound recording stopped\n";
    wav_.reset();
    failed_ = true;
}

void Session::figure_begin(const sound::FigureCase& figure, double start_s, double length_s) {
    const long long start = sound::frames_of(start_s);
    // Comes first, while figure_ and figure_start_ still describe the previous figure.
    write_figure(start);
    figure_.begin(figure, pitch_hz_, length_s);
    figure_start_ = start;
    end_s_ = std::max(end_s_, start_s);
}

std::vector<std::int16_t> Session::figure_sound(double from_s) { return figure_.rest_from(from_s); }

bool Session::finish() {
    bool written = !failed_;
    if (recorder_ != nullptr) {
        if (!recorder_->finish()) {
            std::cerr << "curvisca: " << recorder_->error() << '\n';
            written = false;
        }
        recorder_.reset();
    }
    if (wav_ != nullptr) {
        const long long end = sound::frames_of(end_s_);
        write_figure(end);
        // Tested again because write_figure drops wav_ when a write fails; the silence carries the
        // WAV on to the session's end.
        if (wav_ != nullptr) wav_->silence_until(end);
        if (wav_ != nullptr && !wav_->finish()) {
            std::cerr << "curvisca: " << wav_->error() << '\n';
            written = false;
        }
        wav_.reset();
    }
    return written;
}

}  // namespace gfx
