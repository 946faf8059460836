// The browser front end: the program in a tab, built with emscripten into one self-contained
// page, curvisca.html (cmake/web.cmake). The page starts it with the address's fragment as its
// one argument and hands it each key going down through curvisca_key_down, and each use of its
// sound control through curvisca_toggle_sound. Its files: web_device (the device: the canvas,
// the waits, the pace, the sound handed to the page), web_keys, fragment, page_abi.h,
// page_constants.cpp (the values page.js gets from here), page.js and page.html.
//
// What it does beyond the headless run, the reference:
// - keys from the keyboard through the one key table, and the fragment's keys=, a key script
//   as for --keys, typed one whenever the program looks for a key and none is waiting;
// - figures drawn at the pace of speed=, as --speed, shown once an animation frame (none while
//   the tab is hidden);
// - sound=1 and M or the page's control: each figure heard while it is drawn, through Web Audio;
// - the screen at the largest whole factor of device pixels that fits the tab, full screen with
//   F11, Alt+Enter or a control; F12 or a control saves it as a PNG download;
// - a control records the canvas as WebM, through the browser, in place of --record's GIF.
// What it lacks: a command line (the fragment has only keys, speed and sound), --scale and
// --fullscreen at the start, --pitch (the fixed 220 Hz of omega 1), --record as GIF, --wav,
// --png, --frames and --keys-file; an exit status and the end signals: the program ends only
// by F, after which the page says so, or with its tab.
#include <emscripten.h>

#include <iostream>
#include <memory>
#include <string>

#include "screens/curvisca.h"
#include "surface/grafica.h"
#include "web/fragment.h"
#include "web/page_abi.h"
#include "web/web_device.h"
#include "web/web_keys.h"

namespace {

gfx::WebDevice* the_device = nullptr;

// Where the page writes a key event's key and code before calling curvisca_key_down.
char key_text[32];
char code_text[32];

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE char* curvisca_key_text() { return key_text; }
EMSCRIPTEN_KEEPALIVE char* curvisca_code_text() { return code_text; }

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
            if (!repeat && the_device != nullptr) the_device->toggle_sound();
            return gfx::kTaken;
        case gfx::PageKey::kNone: break;
    }
    const std::optional<gfx::Keystroke> keystroke = gfx::map_browser_key(k);
    if (!keystroke || the_device == nullptr) return gfx::kNotOurs;
    if (!repeat || the_device->takes_repeat()) the_device->key(*keystroke);
    return gfx::kTaken;
}

}  // extern "C"

int main(int argc, char** argv) {
    std::string error;
    std::optional<gfx::PageOptions> options = gfx::read_fragment(argc > 1 ? argv[1] : "", error);
    if (!options) {
        std::cerr << "curvisca: " << error << "; the address's settings are ignored\n";
        options = gfx::PageOptions{};
    }
    auto device = std::make_unique<gfx::WebDevice>(std::move(options->keys), options->speed, options->sound);
    the_device = device.get();
    gfx::use_device(std::move(device));
    CURVISCA();
    the_device = nullptr;
    gfx::use_device(nullptr);
    return 0;
}
