/*
 * Runs the program's own --table command into a scratch folder and judges the files it leaves, not
 * the code that draws them. The curve test reads the paths of the PDF and the SVG, rebuilds the
 * same request and grid in the test, and measures each cell against a CurveGauge; it then looks
 * for the labels in the extracted text. The layout test reads word boxes of the PDF alone, and the
 * last test weighs the default files. The poppler and librsvg command line tools must be
 * installed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/start.h"
#include "curve_gauge.h"
#include "sheets/table.h"
#include "sheets/worksheet.h"
#include "support/scratch.h"
#include "support/vector_files.h"

namespace {

// Used twice: for how far an SVG curve may stray from its formula, and for how far a PDF point may
// lie from its SVG point.
constexpr double kToleranceMm = 0.01;

struct TableFiles {
    std::string pdf;
    std::string svg;
    std::string text;      // pdftotext of the PDF
    std::string svg_text;  // pdftotext of the SVG, through librsvg's PDF
};

// Returns void and fills `out` because ASSERT_* leaves a function with a bare return. Such a
// failure ends only this function, so callers wrap the call in ASSERT_NO_FATAL_FAILURE to stop as
// well. `out` gets the contents of the files, not their paths.
void write_table(const std::vector<std::string>& options, TableFiles& out) {
    const ScratchFolder scratch;
    for (const char* name : {"table.pdf", "table.svg"}) {
        // The two runs differ only in the ending of the file name, which is all the program has to
        // tell PDF from SVG.
        std::vector<std::string> args = {"--table", scratch.file(name)};
        args.insert(args.end(), options.begin(), options.end());
        ASSERT_EQ(run_command_line(args), 0) << name;
    }
    out.pdf = file_bytes(scratch.file("table.pdf"));
    out.svg = file_bytes(scratch.file("table.svg"));
    int status = 0;
    // In the order the texts were written, as a reader takes them.
    out.text = run_tool("pdftotext -raw " + scratch.file("table.pdf") + " -", status);
    ASSERT_EQ(status, 0) << "pdftotext (poppler-utils)";
    run_tool("rsvg-convert -f pdf -o " + scratch.file("svg.pdf") + " " + scratch.file("table.svg"), status);
    ASSERT_EQ(status, 0) << "rsvg-convert (librsvg2-bin)";
    out.svg_text = run_tool("pdftotext -raw " + scratch.file("svg.pdf") + " -", status);
}

// The command line options of one run and, beside them, what they should give. The two halves are
// kept in step by hand: with empty options the other fields spell out the program's defaults.
struct Table {
    std::vector<std::string> options;
    std::vector<std::string> ratios;
    std::vector<std::string> phases;
    const char* paper;
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of Table.
// Without it a failing case would be shown as raw bytes.
void PrintTo(const Table& t, std::ostream* out) {
    for (const std::string& o : t.options) *out << o << " ";
}

class TableFile : public ::testing::TestWithParam<Table> {};

// Each cell's curve in the SVG lies within 0.01 mm of its formula, at its points and between
// them, and the PDF's curve is the same line, its points the SVG's within 0.01 mm; no line is
// wider than 0.3 mm, and the labels are real text that pdftotext reads, from the PDF and from
// the SVG.
TEST_P(TableFile, CurvesAreTheFormulaAndLabelsAreText) {
    const Table& table = GetParam();
    TableFiles files;
    ASSERT_NO_FATAL_FAILURE(write_table(table.options, files));
    // Only paper, ratios and phases are replaced; whatever else the request holds stays at its
    // default, as it does for a command line that does not mention it.
    sheets::TableRequest request = sheets::default_table();
    request.paper = sheets::paper(table.paper);
    request.ratios.clear();
    request.phases.clear();
    for (const std::string& r : table.ratios) request.ratios.push_back(*sheets::parse_ratio(r));
    for (const std::string& p : table.phases) request.phases.push_back(*sheets::parse_phase(p));
    const sheets::TableGrid grid = sheets::table_grid(request);

    const std::vector<DrawnPath> svg = svg_paths(files.svg);
    // PDF counts 72 units to the inch from the bottom of the page. The scale, about 2.835 units
    // per millimetre, and the page height bring its points into the SVG's frame: millimetres from
    // the top left.
    const std::vector<std::vector<DrawnPath>> pdf = pdf_paths(files.pdf, 72 / 25.4, request.paper.height_mm);
    ASSERT_EQ(pdf.size(), 1u);
    for (const std::vector<DrawnPath>* paths : {&svg, &pdf[0]}) {
        // The 1e-6 leaves room for the rounding of a width that was written in other units.
        for (const DrawnPath& p : *paths) EXPECT_LE(p.width, 0.3 + 1e-6);
    }
    const std::vector<DrawnPath> svg_curves = curves_of(svg);
    const std::vector<DrawnPath> pdf_curves = curves_of(pdf[0]);
    // Checked before the loops, which index both lists by cell.
    ASSERT_EQ(svg_curves.size(), request.ratios.size() * request.phases.size());
    ASSERT_EQ(pdf_curves.size(), svg_curves.size());
    for (std::size_t r = 0; r < request.ratios.size(); ++r) {
        for (std::size_t c = 0; c < request.phases.size(); ++c) {
            // Curves come row by row, a row for each ratio and a column for each phase. With 8
            // phases, ratio 2 and phase 3 are curve 2 * 8 + 3 = 19.
            const std::size_t cell = r * request.phases.size() + c;
            // The pitch leads from one cell's edge to the next one's, and half a side from there
            // to the centre.
            const double cx = grid.left + static_cast<double>(c) * grid.pitch + grid.side / 2;
            const double cy = grid.top + static_cast<double>(r) * grid.pitch + grid.side / 2;
            const CurveGauge gauge(request.ratios[r].omega_x, request.ratios[r].omega_y, request.phases[c].radians, cx,
                                   cy, sheets::curve_radius(grid.side));
            const std::string what = table.ratios[r] + " at " + table.phases[c];
            EXPECT_LE(gauge.worst(svg_curves[cell].lines[0]), kToleranceMm) << what << ": SVG";
            // The PDF's points are the SVG's, in their order: cairo leaves out the points inside
            // a straight run and keeps the others where they were, so its lines are the SVG's.
            const std::vector<DrawnPoint>& s = svg_curves[cell].lines[0];
            // k never goes back within a cell, so the PDF's points must match SVG points in order,
            // with gaps allowed: if the PDF keeps only points 0 and 3 of four, k stops at 0 and
            // then at 3. It is not moved on after a match, so two close PDF points may share one
            // SVG point.
            std::size_t k = 0;
            for (const DrawnPoint& p : pdf_curves[cell].lines[0]) {
                while (k < s.size() && std::hypot(s[k].x - p.x, s[k].y - p.y) > kToleranceMm) ++k;
                // Once k has reached the end no later point could match either, hence ASSERT and
                // not EXPECT.
                ASSERT_LT(k, s.size()) << what << ": a point of the PDF that is not the SVG's, " << p.x << "," << p.y;
            }
        }
    }
    for (const Table* t : {&table}) {
        for (const std::string& r : t->ratios) {
            // The option's spelling is parsed and written out again, since the sheet prints the
            // value in its own form.
            const std::string label = sheets::ratio_text(*sheets::parse_ratio(r));
            EXPECT_NE(files.text.find(label), std::string::npos) << label;
            EXPECT_NE(files.svg_text.find(label), std::string::npos) << label << " in the SVG";
        }
        for (const std::string& p : t->phases) {
            const std::string label = sheets::phase_text(*sheets::parse_phase(p));
            EXPECT_NE(files.text.find(label), std::string::npos) << label;
            EXPECT_NE(files.svg_text.find(label), std::string::npos) << label << " in the SVG";
        }
    }
}

// 28 cells from the defaults, 64 with ratios above and below one, an unreduced 2:4 and phases both
// in pi and in decimals, and a single cell whose ratio is given with a slash.
INSTANTIATE_TEST_SUITE_P(
    Tables, TableFile,
    ::testing::Values(
        Table{{}, {"1:1", "1:2", "1:3", "2:3", "3:4", "2:5", "3:5"}, {"0", "-pi/2", "-pi/4", "-pi/8"}, "a4"},
        Table{{"--ratios", "1:1,15:16,2:4,16:1,7:9,1:16,5:3,13:11", "--phases", "0,-pi/4,0.3,3pi/8,-2pi,6.283,pi,-1",
               "--page", "a4-portrait"},
              {"1:1", "15:16", "2:4", "16:1", "7:9", "1:16", "5:3", "13:11"},
              {"0", "-pi/4", "0.3", "3pi/8", "-2pi", "6.283", "pi", "-1"},
              "a4-portrait"},
        Table{{"--ratios", "3/4", "--phases", "-pi/8", "--page", "letter"}, {"3:4"}, {"-pi/8"}, "letter"}));

class TableLayout : public ::testing::TestWithParam<const char*> {};

// On every paper, with the most rows and columns and the longest labels, every word pdftotext
// finds lies on the page and clear of every other.
TEST_P(TableLayout, EveryWordHasItsOwnPlaceOnThePage) {
    {
        const char* page = GetParam();
        const ScratchFolder scratch;
        ASSERT_EQ(run_command_line({"--table", scratch.file("t.pdf"), "--page", page, "--ratios",
                                    "15:16,13:14,11:16,13:16,15:14,9:16,16:15,14:13", "--phases",
                                    "-5pi/16,-0.785,-6.283,-15pi/16,-3pi/8,-1.571,-13pi/14,-pi/8"}),
                  0);
        int status = 0;
        const std::string boxes = run_tool("pdftotext -bbox " + scratch.file("t.pdf") + " -", status);
        ASSERT_EQ(status, 0);
        struct Word {
            double x1, y1, x2, y2;
            std::string text;
        };
        std::vector<Word> words;
        double width = 0, height = 0;
        // Runs once at most, as the step sets `at` to npos: only the first page's size is read.
        // Without a page both sizes stay 0 and the words fail the bounds check below. The 7 and 8
        // skip the attribute names up to their opening quotes.
        for (std::size_t at = boxes.find("<page "); at != std::string::npos; at = std::string::npos) {
            width = std::atof(boxes.c_str() + boxes.find("width=\"", at) + 7);
            height = std::atof(boxes.c_str() + boxes.find("height=\"", at) + 8);
        }
        for (std::size_t at = boxes.find("<word "); at != std::string::npos; at = boxes.find("<word ", at + 1)) {
            // Searches from the current word's tag onwards, so it finds that word's own attribute
            // first.
            const auto value = [&](const char* name) {
                return std::atof(boxes.c_str() + boxes.find(name, at) + std::strlen(name));
            };
            // The word stands between the end of its tag and the next '<'. It serves only the
            // failure messages.
            const std::size_t from = boxes.find('>', at) + 1;
            words.push_back({value("xMin=\""), value("yMin=\""), value("xMax=\""), value("yMax=\""),
                             boxes.substr(from, boxes.find('<', from) - from)});
        }
        // Without this, a PDF from which no text could be read would pass, as the loops would have
        // nothing to compare.
        ASSERT_GT(words.size(), 30u) << page;
        for (std::size_t i = 0; i < words.size(); ++i) {
            const Word& a = words[i];
            EXPECT_TRUE(a.x1 >= 0 && a.y1 >= 0 && a.x2 <= width && a.y2 <= height) << page << ": " << a.text;
            for (std::size_t j = i + 1; j < words.size(); ++j) {
                const Word& b = words[j];
                // Two boxes are apart when one ends before the other begins on either axis. Shared
                // edges count as apart: 10 to 20 and 20 to 30 do not overlap.
                const bool apart = a.x2 <= b.x1 || b.x2 <= a.x1 || a.y2 <= b.y1 || b.y2 <= a.y1;
                EXPECT_TRUE(apart) << page << ": '" << a.text << "' and '" << b.text << "' overlap";
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Papers, TableLayout,
                         ::testing::Values("a4", "a4-portrait", "a3", "a3-portrait", "letter", "letter-portrait"));

// The default table, the one a teacher prints first, is small.
TEST(TableSize, TheDefaultTableIsAtMost300Kilobytes) {
    TableFiles files;
    ASSERT_NO_FATAL_FAILURE(write_table({}, files));
    EXPECT_LE(files.pdf.size(), 300u * 1024);
    EXPECT_LE(files.svg.size(), 300u * 1024);
}

}  // namespace
