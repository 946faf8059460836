// Prints, as JavaScript, the program's values that the page uses. The build runs it with node,
// built by the same toolchain as the program, and writes what it prints into page.js, so that
// the page copies none of them by hand: among them the palette and the program's icon, drawn
// here by the icon's own code at its smallest size, for the tab.
#include <cstdio>

#include "draw/framebuffer.h"
#include "draw/palette.h"
#include "icon.h"
#include "sound/sample_format.h"
#include "surface/grafica.h"
#include "web/fragment.h"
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
    constant("kExploration", gfx::kExploration);
    constant("kQuiz", gfx::kQuiz);
    constant("kScaleRemembered", gfx::kScaleRemembered);
    constant("kScaleFill", gfx::kScaleFill);
    constant("kScaleWhole", gfx::kScaleWhole);
    constant("kLinkKeysMax", static_cast<long long>(gfx::kLinkKeysMax));
    std::printf("const kPalette = [");
    for (const gfx::Rgb& c : gfx::kPalette) std::printf("[%d, %d, %d], ", c.r, c.g, c.b);
    std::printf("];\n");
    // The icon's palette indices row by row, one hex digit each.
    const IconSize size = kIconSizes.front();
    draw_icon(size);
    constant("kIconSidePx", size.side_px);
    std::printf("const kIconPixels = \"");
    for (int y = 0; y < size.side_px; ++y) {
        for (int x = 0; x < size.side_px; ++x) std::printf("%x", static_cast<unsigned>(gfx::screen().at(x, y)));
    }
    std::printf("\";\n");
    return 0;
}
