#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "sheets/labels.h"
#include "vector/picture.h"

namespace sheets {

// A sheet of paper, in millimetres.
struct PaperSize {
    std::string_view name;
    double width_mm;
    double height_mm;
};

// a4, a3 and letter, each on its long side (landscape) or with -portrait.
std::optional<PaperSize> parse_paper(std::string_view name);
// "a4, a4-portrait, a3, a3-portrait, letter or letter-portrait", for a message.
std::string paper_names();
PaperSize paper(std::string_view name);

// Lines no wider than print wants.
inline constexpr double kCurveMm = 0.25;
inline constexpr double kFrameMm = 0.15;
inline constexpr double kAxisMm = 0.1;
inline constexpr vec::Colour kInk{0, 0, 0};
inline constexpr vec::Colour kFrameGrey{0x80, 0x80, 0x80};
inline constexpr vec::Colour kAxisGrey{0xc0, 0xc0, 0xc0};
// The curve keeps this close to the formula between its points.
inline constexpr double kChordMm = 0.008;

// A width that a text in kTextFamily at `size_mm` does not exceed: its glyphs are at most 0.62
// of the size wide on average for these texts, whose widest letters are few.
double text_width_mm(std::string_view text, double size_mm);
// The size, at most `size_mm`, at which the text fits `width_mm`.
double fitting_size(std::string_view text, double size_mm, double width_mm);

// The figure in the square of side `side_mm` with its upper-left corner at (x, y): a grey frame,
// light axes, and the curve, y upwards, its reach a little inside the frame.
void add_figure_cell(vec::Page& page, const curves::ClosedFigure& figure, double x, double y, double side_mm);
// The curve's radius in a square of that side.
double curve_radius(double side_mm);

vec::Text text_at(std::string text, double x, double y, double size, vec::Anchor anchor = vec::Anchor::kStart,
                  vec::Weight weight = vec::Weight::kNormal);

}  // namespace sheets
