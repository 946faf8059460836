/*
 * Decodes a GIF into plain values a test can compare, and rebuilds the pictures a viewer would
 * show. read_gif copies everything it needs out of giflib's structures before closing them, so the
 * result owns its data. Pixels are palette indices, one byte each, in the decoded frames, in
 * screen_of and in the canvas of draw_over, so the three can be compared directly.
 */
#include "support/gif.h"

#include <gtest/gtest.h>

#include <gif_lib.h>

#include <cstring>
#include <fstream>

namespace gfx {

void read_gif(const std::string& path, Decoded& out) {
    std::ifstream in(path, std::ios::binary);
    char signature[6] = {};
    in.read(signature, 6);
    out.signature.assign(signature, 6);

    int error = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
    // The ASSERT macros return from the function on failure, which needs a void return type; that
    // is why the result comes through `out`.
    ASSERT_NE(gif, nullptr) << GifErrorString(error);
    ASSERT_EQ(DGifSlurp(gif), GIF_OK) << GifErrorString(gif->Error);
    out.width = gif->SWidth;
    out.height = gif->SHeight;
    if (gif->SColorMap != nullptr) {
        for (int i = 0; i < gif->SColorMap->ColorCount; ++i) {
            const GifColorType& c = gif->SColorMap->Colors[i];
            out.palette.push_back({c.Red, c.Green, c.Blue});
        }
    }
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& image = gif->SavedImages[i];
        // The loop marker is two neighbouring blocks, the application name and then its data, so
        // blocks are looked at in pairs. Data 1, 0, 0 is sub-block 1 with a repeat count of zero,
        // which means endless.
        for (int b = 0; b + 1 < image.ExtensionBlockCount; ++b) {
            const ExtensionBlock& app = image.ExtensionBlocks[b];
            const ExtensionBlock& data = image.ExtensionBlocks[b + 1];
            if (app.Function == APPLICATION_EXT_FUNC_CODE && app.ByteCount == 11 &&
                std::memcmp(app.Bytes, "NETSCAPE2.0", 11) == 0 && data.Function == CONTINUE_EXT_FUNC_CODE &&
                data.ByteCount == 3 && data.Bytes[0] == 1 && data.Bytes[1] == 0 && data.Bytes[2] == 0) {
                out.loops_forever = true;
            }
        }
        DecodedFrame f;
        const GifImageDesc& d = image.ImageDesc;
        // The far corners are inclusive: Left 10 with Width 5 gives x2 = 14.
        f.rect = {d.Left, d.Top, d.Left + d.Width - 1, d.Top + d.Height - 1};
        f.own_palette = d.ColorMap != nullptr;
        GraphicsControlBlock control;
        // Without a control block the defaults stay. Their transparent value of -2 differs from
        // giflib's -1 for a block that names no transparent colour.
        if (DGifSavedExtensionToGCB(gif, i, &control) == GIF_OK) {
            f.delay_cs = control.DelayTime;
            f.disposal = control.DisposalMode;
            f.transparent = control.TransparentColor;
        }
        f.pixels.assign(image.RasterBits, image.RasterBits + static_cast<std::size_t>(d.Width) * d.Height);
        out.frames.push_back(std::move(f));
    }
    DGifCloseFile(gif, &error);
}

std::vector<std::uint8_t> screen_of(const Framebuffer& fb) { return {fb.data(), fb.data() + kWidthPx * kHeightPx}; }

// Each pixel replaces the one below, whatever the frame's transparent index. The rectangle must
// lie inside the screen, as nothing is clipped.
void draw_over(std::vector<std::uint8_t>& canvas, const DecodedFrame& f) {
    const int width = f.rect.width();
    for (int y = f.rect.y1; y <= f.rect.y2; ++y) {
        for (int x = f.rect.x1; x <= f.rect.x2; ++x) {
            canvas[static_cast<std::size_t>(y) * kWidthPx + x] =
                f.pixels[static_cast<std::size_t>(y - f.rect.y1) * width + (x - f.rect.x1)];
        }
    }
}

}  // namespace gfx
