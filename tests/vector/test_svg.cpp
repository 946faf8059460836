#include <gtest/gtest.h>

#include <string>

#include "vector/svg.h"

namespace {

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The SVG of a small page: millimetres as its size, numbers with three decimals at most and no
// "-0", a point alone as a dot, a clip of its own for each clipped item, texts escaped, the
// title, and the same bytes every time.
TEST(Svg, WritesThePageAsGiven) {
    vec::Document document{210, 297, vec::Unit::kMillimetre, "Figure & co", {}};
    vec::Page page{vec::Colour{255, 255, 255}, {}};
    page.items.emplace_back(vec::Path{{{0, 0, 0}, 0.25}, {{{1.23456, -0.0001}, {10, 20.5}}, {{3, 4}}}, std::nullopt});
    page.items.emplace_back(vec::Circle{{{255, 85, 85}, 1}, {5, 6}, 3, vec::Box{1, 2, 30, 40}});
    page.items.emplace_back(
        vec::Text{"A < B & C > D", {7, 8}, 3.5, vec::Anchor::kMiddle, vec::Weight::kBold, {0, 0, 0}});
    document.pages.push_back(page);
    const std::string svg = vec::svg_of(document);
    EXPECT_EQ(svg.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" "
                        "width=\"210mm\" height=\"297mm\" viewBox=\"0 0 210 297\">\n",
                        0),
              0u)
        << svg;
    EXPECT_TRUE(has(svg, "<title>Figure &amp; co</title>"));
    EXPECT_TRUE(has(svg, "<rect width=\"210\" height=\"297\" fill=\"#ffffff\"/>"));
    EXPECT_TRUE(has(svg, "d=\"M1.235 0L10 20.5M3 4L3 4\"")) << svg;
    EXPECT_TRUE(has(svg, "stroke-width=\"0.25\" stroke-linecap=\"round\" stroke-linejoin=\"round\""));
    EXPECT_TRUE(has(svg,
                    "<clipPath id=\"clip1\"><rect x=\"1\" y=\"2\" width=\"30\" height=\"40\"/></clipPath>\n"
                    "<g clip-path=\"url(#clip1)\"><circle cx=\"5\" cy=\"6\" r=\"3\" fill=\"none\" stroke=\"#ff5555\""))
        << svg;
    EXPECT_TRUE(has(svg, "text-anchor=\"middle\" font-weight=\"bold\" fill=\"#000000\">A &lt; B &amp; C &gt; D</text>"))
        << svg;
    EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
    EXPECT_EQ(vec::svg_of(document), svg);
    // A page past the last is an empty picture of the document's size.
    EXPECT_EQ(vec::svg_of(document, 1).find("<path"), std::string::npos);
    const vec::Document screen{640, 480, vec::Unit::kPixel, "", {}};
    EXPECT_TRUE(has(vec::svg_of(screen), "width=\"640\" height=\"480\" viewBox=\"0 0 640 480\""));
}

}  // namespace
