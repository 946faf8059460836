#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace vec {

// A picture for print or screen, described once for every writer: the program's SVG writer
// (svg.h, which the browser page can use too) and its PDF writer (src/media/pdf_writer.h).
// Coordinates are the document's units from its top-left corner, y downwards.

struct Point {
    double x = 0;
    double y = 0;
};

struct Colour {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    bool operator==(const Colour&) const = default;
};

struct Box {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
};

// Every line is drawn with round ends and joins.
struct Stroke {
    Colour colour;
    double width = 0;
};

// Lines through points, each a subpath of its own; a line of one point is a dot the stroke's
// width across. Drawn only inside `clip` when it has one.
struct Path {
    Stroke stroke;
    std::vector<std::vector<Point>> lines;
    std::optional<Box> clip;
};

struct Circle {
    Stroke stroke;
    Point centre;
    double radius = 0;
    std::optional<Box> clip;
};

enum class Anchor : std::uint8_t { kStart, kMiddle, kEnd };
enum class Weight : std::uint8_t { kNormal, kBold };

// The face every text is set in: a font Debian has (fonts-dejavu-core), which the PDF embeds.
inline constexpr const char* kTextFamily = "DejaVu Sans";

// A line of real text, printable ASCII, set in kTextFamily: `at` is on its baseline, at its
// start, middle or end as `anchor` says; `size` is the font's size in the document's units.
struct Text {
    std::string text;
    Point at;
    double size = 0;
    Anchor anchor = Anchor::kStart;
    Weight weight = Weight::kNormal;
    Colour colour;
};

using Item = std::variant<Path, Circle, Text>;

// One page: its background, then its items in the order they are drawn.
struct Page {
    std::optional<Colour> background;
    std::vector<Item> items;
};

enum class Unit : std::uint8_t { kMillimetre, kPixel };

struct Document {
    double width = 0;
    double height = 0;
    Unit unit = Unit::kMillimetre;
    std::string title;
    std::vector<Page> pages;
};

// PDF points (1/72 inch) per unit: a pixel is a point, so that 640 x 480 pixels print as
// 640 x 480 points and render back at 72 dots an inch as 640 x 480 pixels.
double points_per_unit(Unit unit);

}  // namespace vec
