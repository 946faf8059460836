/*
 * Supplies what the printed sheets share: paper sizes looked up by name, an estimate of text
 * width, and the drawing of one figure in its square. The estimate uses only the string's length,
 * so fitting a line needs no font. A cell joins the page as three items: axes, frame, then curve.
 */
#include "sheets/sheet_page.h"

#include <algorithm>
#include <array>

namespace sheets {

namespace {

constexpr std::array<PaperSize, 6> kPapers{{
    {"a4", 297, 210},
    {"a4-portrait", 210, 297},
    {"a3", 420, 297},
    {"a3-portrait", 297, 420},
    {"letter", 279.4, 215.9},
    {"letter-portrait", 215.9, 279.4},
}};

constexpr double kAverageGlyphWidth = 0.62;

}  // namespace

std::optional<PaperSize> parse_paper(std::string_view name) {
    for (const PaperSize& p : kPapers)
        if (p.name == name) return p;
    return std::nullopt;
}

std::string paper_names() {
    std::string names;
    for (std::size_t i = 0; i < kPapers.size(); ++i)
        names += (i == 0 ? "" : i + 1 == kPapers.size() ? " or " : ", ") + std::string(kPapers[i].name);
    return names;
}

PaperSize paper(std::string_view name) { return parse_paper(name).value_or(kPapers[0]); }

double text_width_mm(std::string_view text, double size_mm) {
    return static_cast<double>(text.size()) * kAverageGlyphWidth * size_mm;
}

double fitting_size(std::string_view text, double size_mm, double width_mm) {
    const double width = text_width_mm(text, size_mm);
    // Width grows in proportion to size, so one division is enough: 100 characters at 3.2 mm take
    // 198.4 mm, and a room of 186 mm brings the size to 3 mm.
    return width <= width_mm ? size_mm : size_mm * width_mm / width;
}

// The inset is 6% of the side but at least 1 mm: a side of 50 gives 25 - 3 = 22.
double curve_radius(double side_mm) { return side_mm / 2 - std::max(1.0, 0.06 * side_mm); }

void add_figure_cell(vec::Page& page, const curves::ClosedFigure& figure, double x, double y, double side_mm) {
    const double cx = x + side_mm / 2;
    const double cy = y + side_mm / 2;
    page.items.emplace_back(
        vec::Path{{kAxisGrey, kAxisMm}, {{{x, cy}, {x + side_mm, cy}}, {{cx, y}, {cx, y + side_mm}}}, std::nullopt});
    page.items.emplace_back(
        vec::Path{{kFrameGrey, kFrameMm},
                  {{{x, y}, {x + side_mm, y}, {x + side_mm, y + side_mm}, {x, y + side_mm}, {x, y}}},
                  std::nullopt});
    const double r = curve_radius(side_mm);
    vec::Path curve{{kInk, kCurveMm}, {{}}, std::nullopt};
    // The tolerance is divided by the radius because the sampled points are in units of the
    // amplitude. Page y runs downwards, hence the minus.
    for (const curves::Point& p : curves::sampled(figure, kChordMm / r))
        curve.lines[0].push_back({cx + r * p.x, cy - r * p.y});
    page.items.emplace_back(std::move(curve));
}

vec::Text text_at(std::string text, double x, double y, double size, vec::Anchor anchor, vec::Weight weight) {
    return vec::Text{std::move(text), {x, y}, size, anchor, weight, kInk};
}

}  // namespace sheets
