// Prints, as JavaScript, the program's values that the page uses. The build runs it with node,
// built by the same toolchain as the program, and writes what it prints into page.js, so that
// the page copies none of them by hand.
#include <cstdio>

#include "draw/framebuffer.h"
#include "sound/sample_format.h"
#include "web/page_abi.h"

namespace {

void constant(const char* name, long long value) { std::printf("const %s = %lld;\n", name, value); }

}  // namespace

int main() {
    constant("kWidthPx", gfx::kWidthPx);
    constant("kHeightPx", gfx::kHeightPx);
    constant("kSampleRate", sound::kSampleRate);
    constant("kChannels", sound::kChannels);
    constant("kFadeFrames", sound::kFadeFrames);
    constant("kShiftBit", gfx::kShiftBit);
    constant("kCtrlBit", gfx::kCtrlBit);
    constant("kAltBit", gfx::kAltBit);
    constant("kMetaBit", gfx::kMetaBit);
    constant("kAltGraphBit", gfx::kAltGraphBit);
    constant("kNotOurs", gfx::kNotOurs);
    constant("kTaken", gfx::kTaken);
    constant("kToggleFullscreen", gfx::kToggleFullscreen);
    constant("kScreenshot", gfx::kScreenshot);
    constant("kTypedUnused", gfx::kTypedUnused);
    constant("kNoScreen", gfx::kNoScreen);
    constant("kTitle", gfx::kTitle);
    constant("kWelcome", gfx::kWelcome);
    constant("kMenu", gfx::kMenu);
    constant("kField", gfx::kField);
    constant("kConfirm", gfx::kConfirm);
    constant("kScaleRemembered", gfx::kScaleRemembered);
    constant("kScaleFill", gfx::kScaleFill);
    constant("kScaleWhole", gfx::kScaleWhole);
    return 0;
}
