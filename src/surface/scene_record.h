#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "draw/framebuffer.h"
#include "draw/text.h"
#include "sound/figure_case.h"

namespace gfx {

// Where the plotter puts a figure and how: its centre in the viewport's pixels, pixels per unit
// of amplitude, and the colour of its points.
struct FigurePlot {
    int centre_x = 0;
    int centre_y = 0;
    float scale = 0;
    std::uint8_t colour = 0;
};

// The drawing calls that made the screen, in screen pixels, each with the clip rectangle it was
// drawn in: what a vector picture of the screen is drawn again from.
struct RecordedLine {
    long long x1, y1, x2, y2;
    Rect clip;
    std::uint8_t colour;
    bool operator==(const RecordedLine&) const = default;
};

struct RecordedCircle {
    long long x, y;
    int radius;
    Rect clip;
    std::uint8_t colour;
    bool operator==(const RecordedCircle&) const = default;
};

struct RecordedText {
    long long x, y;
    FontId font;
    int size;
    std::string text;
    Rect clip;
    std::uint8_t colour;
    // The pixels its strokes set, for what a wipe takes away.
    Rect box;
};

// A figure: its case and placement (the centre in screen pixels), the passes it announced and
// those drawn so far.
struct RecordedFigure {
    sound::FigureCase figure;
    FigurePlot plot;
    long long passes;
    long long drawn;
    Rect clip;
};

// A closed figure that a screen of ours drew straight into the screen, as its curve (drawn again
// at its place, it takes the place of the one before):
// x = a1 sin(omega1 t), y = a2 sin(omega2 t + phase) in pixels about its centre (screen pixels),
// y upwards.
struct RecordedCurve {
    int omega1, omega2;
    double phase;
    double a1_px, a2_px;
    long long centre_x, centre_y;
    Rect clip;
    std::uint8_t colour;
    bool operator==(const RecordedCurve&) const = default;
};

using RecordedItem = std::variant<RecordedLine, RecordedCircle, RecordedText, RecordedFigure, RecordedCurve>;

// What the surface drew, as far as it can still show: a wipe takes away what lay wholly under it,
// a circle drawn again in black (the plotter's markers) the same circle, a text typed on at its
// place (the data entry's echo) the shorter one before it, and a call drawn again the same call
// before it. Whatever else later drawing covers is for the picture to judge against the screen.
// Black draws nothing of its own. Kept only while keep_scene_record() says so: the plotter's
// passes cost nothing more otherwise.
//
// The surface calls it through its virtual functions only, so that a program that never keeps a
// record (the browser page) links none of it.
class SceneRecord {
public:
    SceneRecord();
    virtual ~SceneRecord();
    virtual void clear();
    virtual void line(const RecordedLine& line);
    virtual void circle(const RecordedCircle& circle);
    virtual void text(RecordedText text);
    virtual void wipe(const Rect& area);
    virtual void figure_begin(const RecordedFigure& figure);
    virtual void figure_pass();
    virtual void curve(const RecordedCurve& curve);
    // For a screen put back whole: the record as it stands.
    virtual std::unique_ptr<SceneRecord> copy() const;

    const std::vector<RecordedItem>& items() const { return items_; }

private:
    std::vector<RecordedItem> items_;
};

// Keeps a record of what the screen draws from now on, for a vector picture of the last screen,
// or stops keeping one; none is kept by default.
void keep_scene_record(bool keep);
// The record being kept, or nullptr.
SceneRecord* scene_record();

}  // namespace gfx
