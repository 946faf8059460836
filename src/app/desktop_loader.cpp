#include "app/desktop_loader.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/diagnostic.h"
#include "platform/module_abi.h"
#include "sound/tone.h"

namespace gfx {

namespace {

constexpr const char* kModule = "curvisca-desktop.so";

// Where the window module may be: beside the program (a build tree), then in the installed
// library folder seen from the program's own. Where the program's path cannot be read (no /proc,
// as in a chroot or a container), only the library folder of the prefix it was built for, never
// a path relative to the current folder, where anyone may have put a module.
std::vector<std::filesystem::path> module_paths() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || !exe.is_absolute()) return {std::filesystem::path(CURVISCA_MODULE_DIR) / kModule};
    const std::filesystem::path folder = exe.parent_path();
    return {folder / kModule, folder / CURVISCA_MODULE_DIR_FROM_BIN / kModule};
}

curvisca_desktop_options options_of(const Settings& settings, const char* capture) {
    return {settings.scale, settings.fullscreen ? 1 : 0, settings.speed, settings.sound ? 1 : 0, capture};
}

// The module's entry, found beside the program or in the installed library folder; none, after
// one line on stderr, when it cannot be loaded or is of another version.
curvisca_desktop_entry_fn module_entry() {
    std::string failure = "not found";
    for (const std::filesystem::path& path : module_paths()) {
        if (!std::filesystem::exists(path)) continue;
        void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (module == nullptr) {
            failure = dlerror();
            continue;
        }
        const auto entry = reinterpret_cast<curvisca_desktop_entry_fn>(dlsym(module, CURVISCA_DESKTOP_ENTRY));
        if (entry == nullptr) {
            failure = dlerror();
            continue;
        }
        curvisca_desktop probe{};
        const int version = entry(-1, nullptr, nullptr, &probe);
        if (version != CURVISCA_MODULE_VERSION) {
            say(path.string() + " is a window module of version " + std::to_string(version) +
                ", this program needs version " + std::to_string(CURVISCA_MODULE_VERSION));
            return nullptr;
        }
        return entry;
    }
    say(std::string("cannot load the window (") + kModule + ": " + failure + "); use --headless to run without one");
    return nullptr;
}

// The module's device behind the program's device interface. The module sees the screen and
// the key buffer of the call in progress only, through the host table.
class ModuleDevice final : public Device {
public:
    ModuleDevice(const Settings& settings, Host& host, EndNow display_lost, curvisca_desktop_entry_fn entry)
        : host_(host),
          display_lost_(std::move(display_lost)),
          capture_name_(settings.capture.value_or("")),
          playing_(settings.pitch_hz) {
        const curvisca_desktop_options options =
            options_of(settings, settings.capture ? capture_name_.c_str() : nullptr);
        const curvisca_host table{
            this,
            [](void* c) { return self(c).fb_->data(); },
            [](void* c) { return self(c).fb_->dirty() ? 1 : 0; },
            [](void* c, double seconds) { self(c).shown(seconds); },
            [](void* c, char ch, char scan) {
                self(c).keys_->push(Keystroke{ch, scan});
            },
            [](void* c) { return self(c).keys_->empty() ? 0 : 1; },
            [](void* c, char* message, std::size_t size) { self(c).screenshot(message, size); },
            [](void* c, double start_s, double length_s) {
                self(c).host_.figure_begin(self(c).case_, start_s, length_s);
            },
            [](void* c, double from_s, const std::int16_t** samples) { return self(c).figure_sound(from_s, samples); },
            [](void* c, int signal) { self(c).stop_signal_ = signal; },
            [](void* c, const char* display) { self(c).lose_display(display); },
            [](void* c, double seconds) { self(c).animation_->frame(seconds); },
            [](void* c, std::size_t frames, const std::int16_t** samples) { self(c).live_frames(frames, samples); },
            nullptr};
        entry(CURVISCA_MODULE_VERSION, &options, &table, &module_);
    }
    ~ModuleDevice() override { module_.destroy(module_.self); }
    ModuleDevice(const ModuleDevice&) = delete;
    ModuleDevice& operator=(const ModuleDevice&) = delete;

    void probe() override {
        check(module_.probe(module_.self));
        // Claimed only now: while the display is sought, a signal ends the program at once.
        host_.begin();
    }
    void open() override {
        check(module_.open(module_.self));
        host_.begin();
    }
    void close(const Framebuffer& fb) override {
        fb_ = &fb;
        writable_fb_ = nullptr;
        module_.close(module_.self);
    }
    void poll(Framebuffer& fb, KeyQueue& keys) override {
        bind(fb, keys);
        check(module_.poll(module_.self));
    }
    void wait(Framebuffer& fb, KeyQueue& keys) override {
        bind(fb, keys);
        check(module_.wait(module_.self));
    }
    void delay(Framebuffer& fb, KeyQueue& keys, int ms) override {
        bind(fb, keys);
        check(module_.delay(module_.self, ms));
    }
    void animate(Framebuffer& fb, KeyQueue& keys, Animation& animation) override {
        bind(fb, keys);
        animation_ = &animation;
        const int code = module_.animate(module_.self);
        animation_ = nullptr;
        check(code);
    }
    void live_sound(const sound::LiveFigure* figure) override {
        host_.live_sound(figure, module_.now(module_.self));
        playing_.set(figure);
        module_.live_sound(module_.self, figure != nullptr ? 1 : 0);
    }
    void figure_begin(long long passes, const sound::FigureCase& figure) override {
        case_ = figure;
        module_.figure_begin(module_.self, passes);
    }
    void figure_pass(Framebuffer& fb, KeyQueue& keys) override {
        bind(fb, keys);
        check(module_.figure_pass(module_.self));
    }
    CaptureState capture(CapturedFrames& into) override {
        const float* samples = nullptr;
        std::size_t frames = 0;
        double rate_hz = 0;
        const int state = module_.capture(module_.self, &samples, &frames, &rate_hz);
        if (state != CURVISCA_CAPTURE_ON) return state_of(state);
        into.rate_hz = rate_hz;
        for (std::size_t i = 0; i < frames; ++i) {
            into.x.push_back(samples[2 * i]);
            into.y.push_back(samples[2 * i + 1]);
        }
        return CaptureState::kOn;
    }
    void capture_end() override { module_.capture_end(module_.self); }

private:
    static ModuleDevice& self(void* context) { return *static_cast<ModuleDevice*>(context); }
    void check(int code) const {
        if (code != CURVISCA_GO_ON) throw Stop{code, code == 0 ? stop_signal_ : 0};
    }
    [[noreturn]] void lose_display(const char* display) {
        // Nothing of the window is touched again: every call of it would fail, or wait for ever.
        _exit(display_lost_(std::string("stopped: the connection to the display ") + display + " was lost"));
    }

    void bind(Framebuffer& fb, KeyQueue& keys) {
        fb_ = &fb;
        writable_fb_ = &fb;
        keys_ = &keys;
    }
    void shown(double seconds) {
        // What the window shows is no longer new to it.
        if (writable_fb_ != nullptr) writable_fb_->mark_shown();
        if (host_.recording()) host_.shown(*fb_, seconds);
    }
    std::size_t figure_sound(double from_s, const std::int16_t** samples) {
        sound_ = host_.figure_sound(from_s);
        *samples = sound_.data();
        return sound_.size() / sound::kChannels;
    }
    void live_frames(std::size_t frames, const std::int16_t** samples) {
        sound_.clear();
        playing_.render(static_cast<long long>(frames), sound_);
        *samples = sound_.data();
    }
    void screenshot(char* message, std::size_t size) {
        const std::string line = host_.screenshot(*fb_);
        std::snprintf(message, size, "%s", line.c_str());
    }

    static CaptureState state_of(int state) {
        switch (state) {
            case CURVISCA_CAPTURE_MONO: return CaptureState::kMono;
            case CURVISCA_CAPTURE_NO_DEVICE: return CaptureState::kNoDevice;
            default: return CaptureState::kFailed;
        }
    }

    Host& host_;
    EndNow display_lost_;
    // The input --capture names, for the module's options.
    std::string capture_name_;
    curvisca_desktop module_{};
    // The end signal the module said ended the session, or 0.
    int stop_signal_ = 0;
    // The screen and key buffer of the call in progress; the last call, close, only reads.
    const Framebuffer* fb_ = nullptr;
    Framebuffer* writable_fb_ = nullptr;
    KeyQueue* keys_ = nullptr;
    // The animation of the call in progress, when it is animate.
    Animation* animation_ = nullptr;
    // The case of the figure that begins next, the live sound as the window plays it (the
    // session's WAV has its own, on the session's clock), and the last sound handed to the module.
    sound::FigureCase case_;
    sound::LiveTone playing_;
    std::vector<std::int16_t> sound_;
};

}  // namespace

std::unique_ptr<Device> load_desktop_device(const Settings& settings, Host& host, EndNow display_lost) {
    const curvisca_desktop_entry_fn entry = module_entry();
    if (entry == nullptr) return nullptr;
    return std::make_unique<ModuleDevice>(settings, host, std::move(display_lost), entry);
}

std::optional<std::vector<std::string>> desktop_input_names() {
    const curvisca_desktop_entry_fn entry = module_entry();
    if (entry == nullptr) return std::nullopt;
    std::vector<std::string> names;
    curvisca_host table{};
    table.context = &names;
    table.input_name = [](void* c, const char* name) { static_cast<std::vector<std::string>*>(c)->emplace_back(name); };
    const curvisca_desktop_options options = options_of(Settings{}, nullptr);
    curvisca_desktop module{};
    entry(CURVISCA_MODULE_VERSION, &options, &table, &module);
    const int code = module.list_inputs(module.self);
    module.destroy(module.self);
    if (code != CURVISCA_GO_ON) return std::nullopt;
    return names;
}

}  // namespace gfx
