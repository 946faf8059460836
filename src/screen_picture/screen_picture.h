#pragma once

#include "draw/framebuffer.h"
#include "surface/scene_record.h"
#include "vector/picture.h"

// The program's colours on its black, or black on white for printing.
enum class PictureColours { kScreen, kPaper };

// The screen `fb` drawn again as vectors, from what `record` kept of the drawing that made it
// (nothing at all: a black screen): 640 x 480 pixel units, each pixel's centre at its
// coordinates plus a half. Every figure is a line through its passes' points unrounded, as the
// plotter computes them before it rounds them to pixels (a pass farther than 3 pixels from the
// one before starts a new line, so that a figure the plotter only dots stays dots); lines,
// circles and the texts' strokes are drawn 1 pixel wide from their own coordinates, the texts'
// strokes unrounded. A line, circle or text of the record is drawn only where at least half of
// its pixels still show its colour on `fb`, so that what later drawing covered or put back does
// not come back; figures are drawn whole, also where the markers of a later one nicked them.
// The exploration's figure is its curve from its formula; its afterglow, a glow of pixels, is
// not drawn.
vec::Document screen_picture(const gfx::Framebuffer& fb, const gfx::SceneRecord* record, PictureColours colours);
