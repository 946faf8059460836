#include "session/session.h"

#include <algorithm>

#include "media/commit_set.h"
#include "media/screenshot.h"
#include "platform/device.h"
#include "platform/diagnostic.h"

namespace gfx {

namespace {

// Says the line of a failure: false, for the outcome it spoils.
bool said(const std::string& error) {
    say(error);
    return false;
}

}  // namespace

Session::Session(SessionFiles files, double pitch_hz)
    : files_(std::move(files)), pitch_hz_(pitch_hz), live_(pitch_hz) {}

bool Session::claim() {
    if (claimed_) return true;
    std::string error;
    auto check = [&error](const auto& output) {
        if (!output->ok()) error = output->error();
    };
    if (!files_.png.empty()) {
        png_ = std::make_unique<PngOutput>(files_.png);
        check(png_);
    }
    if (error.empty() && !files_.svg.empty()) {
        svg_ = std::make_unique<VectorOutput>(files_.svg, VectorFormat::kSvg, files_.pdf_info);
        check(svg_);
    }
    if (error.empty() && !files_.pdf.empty()) {
        pdf_ = std::make_unique<VectorOutput>(files_.pdf, VectorFormat::kPdf, files_.pdf_info);
        check(pdf_);
    }
    if (error.empty() && !files_.frames.empty()) {
        frames_ = std::make_unique<FrameFolder>(files_.frames, files_.key_count);
        check(frames_);
    }
    if (error.empty() && !files_.record.empty()) {
        recorder_ = std::make_unique<GifRecorder>(files_.record);
        check(recorder_);
    }
    if (error.empty() && !files_.wav.empty()) {
        wav_ = std::make_unique<WavWriter>(files_.wav);
        check(wav_);
    }
    if (!error.empty()) {
        // Let go first: a line that cannot be written must not keep a temporary file behind.
        drop_outputs();
        return said(error);
    }
    claimed_ = true;
    return true;
}

void Session::begin() {
    if (!claim()) throw Stop{1};
}

void Session::drop_outputs() {
    png_.reset();
    svg_.reset();
    pdf_.reset();
    frames_.reset();
    recorder_.reset();
    wav_.reset();
}

void Session::shown(const Framebuffer& fb, double seconds) {
    end_s_ = std::max(end_s_, seconds);
    if (recorder_ == nullptr) return;
    recorder_->frame(fb, seconds);
    if (recorder_->ok()) return;
    // Said at once; the session goes on unrecorded, and its exit status tells of the loss.
    say(recorder_->error() + "; recording stopped");
    recorder_.reset();
    failed_ = true;
}

void Session::last_screen(const Framebuffer& fb) {
    if (svg_ != nullptr || pdf_ != nullptr) write_pictures(files_.picture(fb));
    if (png_ == nullptr) return;
    // A file takes the screen at once under its temporary name, which it keeps until finish():
    // nothing of the screen needs keeping meanwhile. Standard output cannot take anything back,
    // so it gets the screen only once the run has ended well.
    if (png_->to_standard_output()) {
        last_screen_ = std::make_unique<Framebuffer>(fb);
    } else {
        png_->write(fb);
        png_written_ = true;
    }
}

void Session::write_pictures(const vec::Document& picture) {
    // As the PNG: files take it at once, standard output only once the run has ended well.
    for (VectorOutput* output : {svg_.get(), pdf_.get()}) {
        if (output == nullptr) continue;
        if (output->to_standard_output()) {
            last_picture_ = std::make_unique<vec::Document>(picture);
        } else {
            output->write(picture);
        }
    }
    pictures_written_ = true;
}

void Session::before_key(const Framebuffer& fb) {
    if (frames_ == nullptr || frames_->add(fb)) return;
    say(frames_->error());
    throw Stop{1};
}

std::string Session::screenshot(const Framebuffer& fb) {
    const ScreenshotOutcome outcome = save_screenshot(fb);
    say(outcome.line);
    return outcome.name.empty() ? outcome.line : outcome.name;
}

void Session::write_figure(long long limit) {
    if (wav_ == nullptr || figure_.frames() == 0) return;
    // A figure starting a moment before the last one's sound ends on the clock follows it.
    const long long start = std::max(figure_start_, wav_->frames());
    wav_->silence_until(start);
    wav_->write(figure_.cut_at(limit - start));
    figure_.end();
    check_wav();
}

void Session::check_wav() {
    if (wav_ == nullptr || wav_->ok()) return;
    say(wav_->error() + "; sound recording stopped");
    wav_.reset();
    failed_ = true;
}

void Session::write_live(long long until) {
    if (wav_ == nullptr || !live_.sounding()) return;
    const long long from = std::max(live_written_, wav_->frames());
    wav_->silence_until(from);
    std::vector<std::int16_t> samples;
    live_.render(until - from, samples);
    wav_->write(samples);
    live_written_ = std::max(from, until);
    check_wav();
}

void Session::live_sound(const sound::LiveFigure* figure, double at_s) {
    end_s_ = std::max(end_s_, at_s);
    const long long at = sound::frames_of(at_s);
    if (live_.sounding()) {
        write_live(at);
    } else {
        live_written_ = at;
    }
    live_.set(figure);
}

void Session::figure_begin(const sound::FigureCase& figure, double start_s, double length_s) {
    const long long start = sound::frames_of(start_s);
    write_figure(start);
    figure_.begin(figure, pitch_hz_, length_s);
    figure_start_ = start;
    end_s_ = std::max(end_s_, start_s);
}

std::vector<std::int16_t> Session::figure_sound(double from_s) { return figure_.rest_from(from_s); }

bool Session::finish() {
    // Every output whole on the disk first, so that one that fails leaves every name as it was.
    bool whole = !failed_;
    if (whole && recorder_ != nullptr && !recorder_->finish()) whole = said(recorder_->error());
    if (whole && wav_ != nullptr) {
        const long long end = sound::frames_of(end_s_);
        write_figure(end);
        // A live sound still heard fades out as the session ends.
        write_live(end - sound::kFadeFrames);
        live_.set(nullptr);
        write_live(end);
        if (wav_ != nullptr) wav_->silence_until(end);
        if (wav_ != nullptr && !wav_->finish()) whole = said(wav_->error());
        whole = whole && !failed_;
    }
    if (whole && png_ != nullptr && !png_written_) {
        // A run that never showed its last screen writes the one it has: a cleared screen, kept
        // off the stack, which may be small.
        if (last_screen_ == nullptr) last_screen_ = std::make_unique<Framebuffer>();
        png_->write(*last_screen_);
    }
    if (whole && png_ != nullptr && !png_->ok()) whole = said(png_->error());
    if (whole && (svg_ != nullptr || pdf_ != nullptr)) {
        if (!pictures_written_) write_pictures(files_.picture(*std::make_unique<Framebuffer>()));
        for (VectorOutput* output : {svg_.get(), pdf_.get()}) {
            if (output != nullptr && output->to_standard_output() && last_picture_ != nullptr)
                output->write(*last_picture_);
            if (whole && output != nullptr && !output->ok()) whole = said(output->error());
        }
    }
    // Then all of them take their names, or none does.
    if (whole) {
        CommitSet set;
        if (png_ != nullptr) png_->add_to(set);
        if (svg_ != nullptr) svg_->add_to(set);
        if (pdf_ != nullptr) pdf_->add_to(set);
        if (frames_ != nullptr) frames_->add_to(set);
        if (recorder_ != nullptr) recorder_->add_to(set);
        if (wav_ != nullptr) wav_->add_to(set);
        whole = set.commit() || said(set.error());
        if (whole && frames_ != nullptr) frames_->kept();
    }
    drop_outputs();
    return whole;
}

}  // namespace gfx
