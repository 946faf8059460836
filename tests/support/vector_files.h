#pragma once

#include <string>
#include <vector>

// Reading back what the program's SVG and PDF files draw, from their own coordinates, and the
// Debian tools that render and read them (librsvg's rsvg-convert, poppler's pdftoppm and
// pdftotext).

struct DrawnPoint {
    double x = 0;
    double y = 0;
};

// One stroked path: its subpaths and its line's width, in the document's units from its
// top-left corner, y downwards (millimetres for the sheets, pixels for the screen's picture).
struct DrawnPath {
    std::vector<std::vector<DrawnPoint>> lines;
    double width = 0;
};

// The paths of the program's SVG: <path d="M.. L.."> and <circle> (as its centre alone), in
// file order.
std::vector<DrawnPath> svg_paths(const std::string& svg);
// The contents of its <text> elements, in file order.
std::vector<std::string> svg_texts(const std::string& svg);

// The stroked paths of each page of a PDF that cairo wrote, its content streams inflated and
// their operators followed (cm, q, Q, w, m, l, c, re, h, S), in the document's units: `unit_pt`
// points to the unit, the page `page_height` units high. A rectangle is a closed subpath of five
// points; a curve's control points are left out.
std::vector<std::vector<DrawnPath>> pdf_paths(const std::string& pdf, double unit_pt, double page_height);

// Runs a shell command; its standard output, and its exit status in `status`.
std::string run_tool(const std::string& command, int& status);
