/*
 * Retraces the plotter's path for the icon's figure and writes it as an SVG drawing, without
 * reading the screen. The points are computed pass by pass over the figure's period, then joined
 * into one polyline between the frame and the markers and axes. The whole text is built in memory
 * before a file is opened, and reaches its final name only by a rename.
 */
#include "icon_svg.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>

#include "draw/palette.h"
#include "figure/casi.h"
#include "figure/dislissa.h"
#include "figure/periodo.h"

namespace {

constexpr int kMarkerRadiusPx = 3;
constexpr int kWhite = 15;
constexpr int kRed = 12;

std::string colour(int index) {
    const gfx::Rgb& rgb = gfx::kPalette[static_cast<std::size_t>(index)];
    // Seven characters of "#rrggbb" and the terminator fill the buffer exactly.
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", rgb.r, rgb.g, rgb.b);
    return text;
}

// Whole-number division: a side of 256 gives 127, and 48 gives 23.
int centre_px(IconSize size) { return (size.side_px - 1) / 2; }

}  // namespace

std::vector<CRET> icon_points(IconSize size) {
    ASSEGNA();
    const SISTEMA& case_number = TABCASI[kIconCase];
    const std::optional<SINGLE> end = PERIODO(case_number.SENO1.OMEGA, case_number.SENO2.OMEGA);
    const int centre = centre_px(size);
    std::vector<CRET> points;
    // The times of DISLISSA's passes: each sum stored as SINGLE, as the drawing stores it.
    SINGLE t = 0;
    // Without a period there are no passes and the result is empty.
    for (long long pass = 0, passes = end ? pass_count(*end) : 0; pass < passes; ++pass) {
        const CRET offset = point_offsets(case_number, size.reach_px, t);
        // Screen rows grow downward, so the vertical offset is subtracted.
        const CRET point{centre + offset.X, centre - offset.Y};
        if (points.empty() || point.X != points.back().X || point.Y != points.back().Y) points.push_back(point);
        t = static_cast<SINGLE>(t + PASSO);
    }
    return points;
}

bool write_icon_svg(IconSize size, const std::string& path, std::string& error) {
    const std::vector<CRET> points = icon_points(size);
    const int side = size.side_px;
    const double axis = centre_px(size) + 0.5;
    std::ostringstream svg;
    svg << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << side << "\" height=\"" << side << "\" viewBox=\"0 0 "
        << side << ' ' << side << "\">\n"
        << "  <rect width=\"" << side << "\" height=\"" << side << "\" fill=\"" << colour(0) << "\"/>\n"
        << "  <rect x=\"0.5\" y=\"0.5\" width=\"" << side - 1 << "\" height=\"" << side - 1
        << "\" fill=\"none\" stroke=\"" << colour(kIconColour) << "\"/>\n"
        << "  <polyline fill=\"none\" stroke=\"" << colour(kIconColour) << "\" stroke-linejoin=\"round\" points=\"";
    for (std::size_t i = 0; i < points.size(); ++i)
        svg << (i == 0 ? "" : " ") << points[i].X + 0.5 << ',' << points[i].Y + 0.5;
    svg << "\"/>\n";
    // An empty list has no last point to mark.
    if (!points.empty()) {
        svg << "  <g fill=\"none\" stroke=\"" << colour(kRed) << "\">\n"
            << "    <circle cx=\"" << points.back().X + 0.5 << "\" cy=\"" << axis << "\" r=\"" << kMarkerRadiusPx
            << "\"/>\n"
            << "    <circle cx=\"" << axis << "\" cy=\"" << points.back().Y + 0.5 << "\" r=\"" << kMarkerRadiusPx
            << "\"/>\n"
            << "  </g>\n";
    }
    svg << "  <path d=\"M0 " << axis << "H" << side << "M" << axis << " 0V" << side << "\" stroke=\"" << colour(kWhite)
        << "\"/>\n"
        << "</svg>\n";

    // Beside the target, so that the rename stays within one file system.
    const std::string temporary = path + ".tmp";
    std::ofstream file(temporary, std::ios::binary);
    file << svg.str();
    // Closing flushes the buffer, so a late write error shows in the stream's state before the
    // rename.
    file.close();
    if (!file || std::rename(temporary.c_str(), path.c_str()) != 0) {
        // Read before the removal below, which may change errno.
        error = "cannot write " + path + ": " + std::strerror(errno);
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}
