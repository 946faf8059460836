/*
 * Writes one page of a Document as SVG text, built up in a single string. svg_of puts the header,
 * title and background there first, then hands the string to a Writer, which appends an element
 * for each item in the page's order, so that later items lie over earlier ones. Lengths and
 * coordinates from the document are spelled by number, colours by colour.
 */
#include "vector/svg.h"

#include <cmath>
#include <cstdio>

namespace vec {

namespace {

// A coordinate with three decimals at most, trailing zeros dropped: a thousandth of a millimetre
// or of a pixel.
std::string number(double v) {
    // NaN and infinity have no spelling as an SVG number, so they are written as 0.
    if (!std::isfinite(v)) v = 0;
    char text[64];
    std::snprintf(text, sizeof text, "%.3f", v);
    // The three decimals guarantee a point, where the stripping of zeros stops: 100 prints as
    // 100.000 and keeps its own zeros.
    std::string out = text;
    while (out.back() == '0') out.pop_back();
    if (out.back() == '.') out.pop_back();
    // A small negative such as -0.0004 prints as -0.000 and is stripped to -0, which is written as
    // plain 0.
    return out == "-0" ? "0" : out;
}

std::string colour(Colour c) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", c.r, c.g, c.b);
    return text;
}

// Quotes stay as they are, so the result fits between tags, where both callers put it, but not
// inside a quoted attribute.
std::string escaped(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            default: out += c;
        }
    }
    return out;
}

std::string stroke_attributes(const Stroke& s) {
    return " fill=\"none\" stroke=\"" + colour(s.colour) + "\" stroke-width=\"" + number(s.width) +
           "\" stroke-linecap=\"round\" stroke-linejoin=\"round\"";
}

class Writer {
public:
    explicit Writer(std::string& out) : out_(out) {}

    void item(const Path& p) {
        std::string d;
        for (const std::vector<Point>& line : p.lines) {
            if (line.empty()) continue;
            d += "M" + number(line[0].x) + " " + number(line[0].y);
            // A single point is a line to itself: a dot of the stroke's width.
            if (line.size() == 1) d += "L" + number(line[0].x) + " " + number(line[0].y);
            for (std::size_t i = 1; i < line.size(); ++i) d += "L" + number(line[i].x) + " " + number(line[i].y);
        }
        // Without any point nothing is written, and no clip id is used up.
        if (d.empty()) return;
        clipped(p.clip, "<path d=\"" + d + "\"" + stroke_attributes(p.stroke) + "/>");
    }

    void item(const Circle& c) {
        clipped(c.clip, "<circle cx=\"" + number(c.centre.x) + "\" cy=\"" + number(c.centre.y) + "\" r=\"" +
                            number(c.radius) + "\"" + stroke_attributes(c.stroke) + "/>");
    }

    void item(const Text& t) {
        static constexpr const char* kAnchors[] = {"start", "middle", "end"};
        out_ += "<text x=\"" + number(t.at.x) + "\" y=\"" + number(t.at.y) + "\" font-family=\"" + kTextFamily +
                "\" font-size=\"" + number(t.size) + "\"";
        // The start anchor and normal weight are SVG's defaults and are left out. kAnchors is
        // indexed by Anchor, so the two must keep the same order.
        if (t.anchor != Anchor::kStart)
            out_ += std::string(" text-anchor=\"") + kAnchors[static_cast<int>(t.anchor)] + "\"";
        if (t.weight == Weight::kBold) out_ += " font-weight=\"bold\"";
        out_ += " fill=\"" + colour(t.colour) + "\">" + escaped(t.text) + "</text>\n";
    }

private:
    void clipped(const std::optional<Box>& clip, const std::string& element) {
        if (!clip) {
            out_ += element + "\n";
            return;
        }
        // Ids count up from clip1 within one Writer, so each clipped element refers to a rectangle
        // of its own.
        const std::string id = "clip" + std::to_string(++clips_);
        out_ += "<clipPath id=\"" + id + "\"><rect x=\"" + number(clip->x) + "\" y=\"" + number(clip->y) +
                "\" width=\"" + number(clip->width) + "\" height=\"" + number(clip->height) + "\"/></clipPath>\n";
        out_ += "<g clip-path=\"url(#" + id + ")\">" + element + "</g>\n";
    }

    std::string& out_;
    int clips_ = 0;
};

}  // namespace

std::string svg_of(const Document& document, std::size_t page) {
    const std::string unit = document.unit == Unit::kMillimetre ? "mm" : "";
    const std::string w = number(document.width);
    const std::string h = number(document.height);
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + w + unit + "\" height=\"" + h + unit +
           "\" viewBox=\"0 0 " + w + " " + h + "\">\n";
    if (!document.title.empty()) out += "<title>" + escaped(document.title) + "</title>\n";
    // A page number past the end still gives a complete file, without background or items.
    if (page < document.pages.size()) {
        const Page& p = document.pages[page];
        if (p.background)
            out += "<rect width=\"" + w + "\" height=\"" + h + "\" fill=\"" + colour(*p.background) + "\"/>\n";
        Writer writer(out);
        for (const Item& item : p.items) std::visit([&writer](const auto& i) { writer.item(i); }, item);
    }
    return out + "</svg>\n";
}

}  // namespace vec
