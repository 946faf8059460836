// The browser front end: the program in a tab, built with emscripten into one self-contained
// page, curvisca.html (cmake/web.cmake). The page starts it (createCurvisca) with the address's
// fragment as its one argument, and anew when the fragment changes; it hands it each key going
// down through curvisca_key_down, each on-screen key through curvisca_tap and each use of its
// sound control through curvisca_toggle_sound, and asks curvisca_link for the fragment that
// opens the page again on the screen it shows. Its files: web_device (the device: the canvas,
// the waits, the pace, the sound, the screen that waits and its texts, all handed to the page),
// web_keys, fragment, key_script (a keystroke written as a key script), screen_kind (the screen
// known by the keys it takes), screen_texts (what the screen says), page_abi.h,
// page_constants.cpp (the values page.js gets from here), page.js and page.html.
//
// Implemented (the features of every front end, as docs/architecture.md names them):
// - keys, held-keys: the keyboard through the one key table, a held key's repeats only while the
//   program waits for a key with none waiting; the browser acts on the keys the screen that
//   waits does not use (F5 reloads on the title); on a touch screen, on-screen keys for the
//   screen that waits, each typing the key script of its data-key as the keyboard's key would;
// - script: the fragment's keys=, a key script as for --keys of at most kLinkKeysMax keys, typed
//   one whenever the program looks for a key and none is waiting, with the figures drawn at once
//   and no pause or wait until they are used up or a key is typed;
// - frame-loop, pace, animation: every wait, pause, figure's pace (speed=, as --speed) and
//   animation through the frame loop, shown once an animation frame (none while the tab is
//   hidden);
// - display, scaling, fullscreen: the screen filling the space the page has ("sharp
//   bilinear"), or at whole factors only with scale=whole or a control; full screen with F11,
//   Alt+Enter or a control;
// - sound: sound=1 and M or the page's control, each figure heard while it is drawn, and the
//   exploration's live sound streamed a little ahead while it is open, through Web Audio;
// - screenshots: F12 or a control saves the screen as a PNG download;
// - recording: a control records the screen as WebM or MP4, through the browser, with its
//   sound, in place of --record's GIF;
// - screen-texts: a text twin of the screen for screen readers; a help, a link to the screen
//   shown.
// Missing: a command line (the fragment has only keys, speed, sound, scale and esplora),
// --pitch (the fixed 220 Hz of omega 1), last-screen, frames, --keys-file, --wav; end-signals
// and exit-status: the program ends only by F, after which the page says so, or with its tab.
#include <emscripten.h>

#include <cstdio>
#include <memory>
#include <string>

#include "exploration/exploration.h"
#include "figure/casi.h"
#include "figure/stato.h"
#include "keys/nomi.h"
#include "startup/run.h"
#include "web/fragment.h"
#include "web/page_abi.h"
#include "web/web_device.h"
#include "web/web_keys.h"

namespace {

gfx::WebDevice* the_device = nullptr;

EM_JS(void, page_scale_asked, (int scale), { Module.page.scale_asked(scale); });
EM_JS(void, page_address_refused, (const char* setting, int too_many_keys),
      { Module.page.address_refused(UTF8ToString(setting), too_many_keys); });

// Where the page writes a key event's key and code before calling curvisca_key_down, and an
// on-screen key's key script before calling curvisca_tap.
char key_text[32];
char code_text[32];
char tap_text[32];
// The fragment curvisca_link gives.
std::string link;

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE char* curvisca_key_text() { return key_text; }
EMSCRIPTEN_KEEPALIVE char* curvisca_code_text() { return code_text; }
EMSCRIPTEN_KEEPALIVE char* curvisca_tap_text() { return tap_text; }

// An on-screen key: the keys of the key script in tap_text, typed as the keyboard's keys that
// the script names would type them.
EMSCRIPTEN_KEEPALIVE void curvisca_tap() {
    std::string error;
    const auto codes = parse_key_script(tap_text, error);
    if (!codes || the_device == nullptr) return;
    for (const ScriptItem& item : *codes) {
        if (!item.is_wait()) the_device->key({static_cast<char>(item.key[0]), static_cast<char>(item.key[1])});
    }
}

// The fragment of an address that opens the page on the screen it shows now: the exploration
// on its state, any other screen by the keys typed; empty when more keys have been typed than a
// link may type.
EMSCRIPTEN_KEEPALIVE const char* curvisca_link() {
    if (the_device == nullptr) {
        link.clear();
    } else if (const gfx::ExplorationState* state = exploration_open()) {
        link = gfx::fragment_of(*state, the_device->speed(), the_device->sound());
    } else if (the_device->typed_keys() > gfx::kLinkKeysMax) {
        link.clear();
    } else {
        link = gfx::fragment_of(the_device->typed_script(), the_device->speed(), the_device->sound());
    }
    return link.c_str();
}

// The page's sound control.
EMSCRIPTEN_KEEPALIVE void curvisca_toggle_sound() {
    if (the_device != nullptr) the_device->toggle_sound();
}

// `modifiers`: the PageModifier bits held; gives back a PageAnswer.
EMSCRIPTEN_KEEPALIVE int curvisca_key_down(int modifiers, int repeat) {
    const gfx::PressedKey k{key_text,
                            code_text,
                            (modifiers & gfx::kShiftBit) != 0,
                            (modifiers & gfx::kCtrlBit) != 0,
                            (modifiers & gfx::kAltBit) != 0,
                            (modifiers & gfx::kMetaBit) != 0,
                            (modifiers & gfx::kAltGraphBit) != 0};
    switch (gfx::page_key(k)) {
        case gfx::PageKey::kToggleFullscreen: return repeat ? gfx::kTaken : gfx::kToggleFullscreen;
        case gfx::PageKey::kScreenshot: return repeat ? gfx::kTaken : gfx::kScreenshot;
        case gfx::PageKey::kToggleSound:
            // After the end there is no sound to switch.
            if (the_device == nullptr) return gfx::kNotOurs;
            if (!repeat) the_device->toggle_sound();
            return gfx::kTaken;
        case gfx::PageKey::kNone: break;
    }
    const std::optional<gfx::Keystroke> keystroke = gfx::map_browser_key(k);
    if (!keystroke || the_device == nullptr) return gfx::kNotOurs;
    if (!repeat || the_device->takes_repeat()) the_device->key(*keystroke);
    return the_device->wanted(*keystroke) ? gfx::kTaken : gfx::kTypedUnused;
}

}  // extern "C"

int main(int argc, char** argv) {
    gfx::FragmentFault fault;
    std::optional<gfx::PageOptions> options = gfx::read_fragment(argc > 1 ? argv[1] : "", fault);
    if (!options) {
        std::fprintf(stderr, "curvisca: %s; the address's settings are ignored\n", fault.line.c_str());
        page_address_refused(fault.setting.c_str(), fault.too_many_keys);
        options = gfx::PageOptions{};
    }
    const gfx::WebDevice::Program program{
        [] { return static_cast<int>(CASONUM); },
        [] { return !CLEAR; },
        [] {
            const WINDAT& panel = VETTFIN[3];
            return gfx::Rect{panel.ALTOSIN.X, panel.ALTOSIN.Y, panel.BASSODES.X, panel.BASSODES.Y};
        },
    };
    auto device = std::make_unique<gfx::WebDevice>(std::move(options->keys), options->speed, options->sound, program);
    the_device = device.get();
    page_scale_asked(options->scale);
    set_explore_after_title(options->explore, options->explore_state);
    run_on_device(std::move(device));
    the_device = nullptr;
    return 0;
}
