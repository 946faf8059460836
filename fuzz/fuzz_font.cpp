// parse_hershey_font on any text: either a font whose every point lies inside its glyph's cell
// and between the font's top and bottom, or a FontError of one line naming the file and a line
// of the text. Anything else thrown, a crash or a hang fails.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "draw/font.h"

namespace {

const std::string kName = "fuzz.jhf";

[[noreturn]] void fault(const std::string& what) {
    std::fprintf(stderr, "oracle: parse_hershey_font: %s\n", what.c_str());
    std::abort();
}

// "fuzz.jhf:LINE: message" with LINE a line of the text.
void check_error(const std::string& message, std::string_view text) {
    if (message.find('\n') != std::string::npos) fault("error of more than one line: " + message);
    const std::string prefix = kName + ":";
    if (!message.starts_with(prefix)) fault("error without the file name: " + message);
    const std::size_t colon = message.find(':', prefix.size());
    if (colon == std::string::npos || colon == prefix.size() || message.size() < colon + 3 ||
        message.compare(colon, 2, ": ") != 0)
        fault("error without a line and a message: " + message);
    const std::string number = message.substr(prefix.size(), colon - prefix.size());
    if (!std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; }) || number.size() > 9)
        fault("error line is not a number: " + message);
    const auto line = std::stoul(number);
    const auto lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
    if (line < 1 || line > lines) fault("error names a line the text does not have: " + message);
}

void check_font(const gfx::HersheyFont& font) {
    bool any_point = false;
    for (const gfx::Glyph& g : font.glyphs) {
        if (g.left > g.right) fault("a glyph whose left bound is right of its right bound");
        for (const auto& stroke : g.strokes) {
            if (stroke.empty()) fault("an empty stroke");
            for (const gfx::StrokePoint& p : stroke) {
                any_point = true;
                if (p.x < g.left || p.x > g.right) fault("a point outside its glyph's cell");
                if (p.y < font.top || p.y > font.bottom) fault("a point above the top or below the bottom");
            }
        }
    }
    if (!any_point && (font.top != 0 || font.bottom != 0)) fault("a font without points has a height");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        check_font(gfx::parse_hershey_font(text, kName));
    } catch (const gfx::FontError& e) {
        check_error(e.what(), text);
    }
    return 0;
}
