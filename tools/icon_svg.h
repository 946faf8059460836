#pragma once

#include <string>
#include <vector>

#include "icon.h"
#include "window/window.h"

// The pixels the plotter puts the icon's figure on, pass by pass, as offsets from the icon's
// top-left corner; consecutive repeats are dropped.
std::vector<CRET> icon_points(IconSize size);

// The icon as SVG on a canvas of the size's side: the frame, the figure as one line through
// the plotter's points (at pixel centres), the axes and the marker circles where the drawing
// ends, in the program's colours. On failure returns false and puts one line, naming the file,
// into `error`; a failed write leaves no file.
bool write_icon_svg(IconSize size, const std::string& path, std::string& error);
