// The program in a browser tab: the page starts it with the address's fragment as its one
// argument and hands it each key going down through curvisca_key_down, and each use of its sound
// control through curvisca_toggle_sound.
#include <emscripten.h>

#include <iostream>
#include <memory>
#include <string>

#include "screens/curvisca.h"
#include "surface/grafica.h"
#include "web/fragment.h"
#include "web/web_device.h"
#include "web/web_keys.h"

namespace {

gfx::WebDevice* the_device = nullptr;

// Where the page writes a key event's key and code before calling curvisca_key_down.
char key_text[32];
char code_text[32];

// What curvisca_key_down tells the page: the key is not the program's (the browser may act on
// it); it was typed for the program, or is a page key held down (which acts once a press); or
// the page acts on it now.
enum PageAnswer { kNotOurs = 0, kTaken = 1, kToggleFullscreen = 2, kScreenshot = 3 };

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE char* curvisca_key_text() { return key_text; }
EMSCRIPTEN_KEEPALIVE char* curvisca_code_text() { return code_text; }

// The page's sound control.
EMSCRIPTEN_KEEPALIVE void curvisca_toggle_sound() {
    if (the_device != nullptr) the_device->toggle_sound();
}

// `modifiers`: 1 Shift, 2 Ctrl, 4 Alt, 8 Meta, 16 AltGr.
EMSCRIPTEN_KEEPALIVE int curvisca_key_down(int modifiers, int repeat) {
    const gfx::PressedKey k{key_text,
                            code_text,
                            (modifiers & 1) != 0,
                            (modifiers & 2) != 0,
                            (modifiers & 4) != 0,
                            (modifiers & 8) != 0,
                            (modifiers & 16) != 0};
    switch (gfx::page_key(k)) {
        case gfx::PageKey::kToggleFullscreen: return repeat ? kTaken : kToggleFullscreen;
        case gfx::PageKey::kScreenshot: return repeat ? kTaken : kScreenshot;
        case gfx::PageKey::kToggleSound:
            if (!repeat && the_device != nullptr) the_device->toggle_sound();
            return kTaken;
        case gfx::PageKey::kNone: break;
    }
    const std::optional<gfx::Keystroke> keystroke = gfx::map_browser_key(k);
    if (!keystroke || the_device == nullptr) return kNotOurs;
    the_device->key(*keystroke);
    return kTaken;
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
