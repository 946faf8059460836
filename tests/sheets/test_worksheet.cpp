#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "app/start.h"
#include "curve_gauge.h"
#include "sheets/worksheet.h"
#include "support/scratch.h"
#include "support/vector_files.h"

namespace {

// One figure of a page: its curve and the texts that follow it, up to the next figure's number.
struct Figure {
    std::vector<DrawnPoint> curve;
    std::vector<std::string> texts;
};

std::vector<Figure> figures_of(const vec::Page& page) {
    std::vector<Figure> figures;
    // A figure's number: digits and a full stop.
    const auto is_number = [](const std::string& t) {
        return t.size() > 1 && t.back() == '.' &&
               std::all_of(t.begin(), t.end() - 1, [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
    };
    for (const vec::Item& item : page.items) {
        if (const auto* t = std::get_if<vec::Text>(&item)) {
            if (is_number(t->text)) {
                figures.emplace_back();
            } else if (!figures.empty()) {
                figures.back().texts.push_back(t->text);
            }
        } else if (const auto* p = std::get_if<vec::Path>(&item);
                   p != nullptr && !figures.empty() && p->stroke.width == sheets::kCurveMm) {
            for (const vec::Point& v : p->lines[0]) figures.back().curve.push_back({v.x, v.y});
        }
    }
    return figures;
}

// The cases a key's lines name: "Omega1/Omega2 = 2/3", then "A = 0 o B = -Pi/2".
std::vector<sheets::MenuCase> answers_in(const std::vector<std::string>& lines) {
    std::vector<sheets::MenuCase> answers;
    for (std::size_t i = 0; i + 1 < lines.size(); i += 2) {
        for (const sheets::MenuCase& c : sheets::menu_cases()) {
            if (sheets::ratio_text(sheets::ratio_of(c)) != lines[i]) continue;
            const std::string phase = sheets::phase_text(sheets::menu_phase(c.phase));
            const std::string& named = lines[i + 1];
            const std::size_t at = named.find(phase);
            const bool whole = at != std::string::npos &&
                               (at + phase.size() == named.size() || named.compare(at + phase.size(), 3, " o ") == 0);
            if (whole) answers.push_back(c);
        }
    }
    return answers;
}

// A gauge of each of the 28 cases about (0, 0) with radius 1.
const std::vector<std::unique_ptr<CurveGauge>>& gauges() {
    static const std::vector<std::unique_ptr<CurveGauge>> made = [] {
        std::vector<std::unique_ptr<CurveGauge>> g;
        for (const sheets::MenuCase& c : sheets::menu_cases()) {
            const curves::ClosedFigure f = sheets::figure_of(c);
            g.push_back(std::make_unique<CurveGauge>(f.omega_x, f.omega_y, f.phase, 0, 0, 1));
        }
        return g;
    }();
    return made;
}

// The key names, under each figure, exactly the cases of the 28 whose curve is the one drawn
// there: each it names lies within 0.01 mm of the drawn curve, each other case strays from it.
// The sheet shows the same figures with empty answer lines and nothing of their parameters.
TEST(Worksheet, TheKeyNamesEveryCaseThatDrawsEachFigureAndNoOther) {
    for (const int count : {1, 12, 28}) {
        sheets::WorksheetRequest request;
        request.seed = 7;
        request.count = count;
        request.paper = sheets::paper("a4-portrait");
        const vec::Document document = sheets::worksheet_document(request);
        ASSERT_EQ(document.pages.size(), 2u);
        const std::vector<Figure> sheet = figures_of(document.pages[0]);
        const std::vector<Figure> key = figures_of(document.pages[1]);
        ASSERT_EQ(sheet.size(), static_cast<std::size_t>(count));
        ASSERT_EQ(key.size(), sheet.size());
        const sheets::WorksheetGrid grid = sheets::worksheet_grid(request);
        const double r = sheets::curve_radius(grid.side);
        for (std::size_t i = 0; i < key.size(); ++i) {
            EXPECT_EQ(sheet[i].curve.size(), key[i].curve.size());
            ASSERT_EQ(sheet[i].texts.size(), 2u) << i;
            EXPECT_EQ(sheet[i].texts[0].rfind("Rapporto: ___", 0), 0u) << sheet[i].texts[0];
            EXPECT_EQ(sheet[i].texts[1].rfind("Sfasamento: ___", 0), 0u) << sheet[i].texts[1];
            const std::vector<sheets::MenuCase> named = answers_in(key[i].texts);
            ASSERT_FALSE(named.empty()) << i << ": " << key[i].texts[0];
            const double x = grid.left + static_cast<double>(static_cast<int>(i) % grid.columns) * grid.column_pitch;
            const double y =
                grid.top + static_cast<double>(static_cast<int>(i) / grid.columns) * grid.row_pitch + grid.number_room;
            // The drawn curve in units of its radius about the cell's centre, y downwards still.
            std::vector<DrawnPoint> unit;
            for (const DrawnPoint& p : key[i].curve)
                unit.push_back({(p.x - x - grid.side / 2) / r, (p.y - y - grid.side / 2) / r});
            for (std::size_t k = 0; k < gauges().size(); ++k) {
                const sheets::MenuCase c = sheets::menu_cases()[k];
                if (std::find(named.begin(), named.end(), c) != named.end()) {
                    EXPECT_LE(gauges()[k]->worst(unit) * r, 0.01) << "figure " << i + 1 << ", " << c.preset << c.phase;
                } else {
                    EXPECT_TRUE(gauges()[k]->strays(unit, 0.05 / r))
                        << "figure " << i + 1 << " is also " << c.preset << c.phase;
                }
            }
        }
    }
}

// A seed gives its sheet, byte for byte; another seed another; the file has two pages, what a
// pupil fills in on the first and the answers on the second, all of it text pdftotext reads.
TEST(Worksheet, ASeedGivesItsSheetAndTheFileReadsAsText) {
    const ScratchFolder scratch;
    ASSERT_EQ(run_command_line({"--worksheet", scratch.file("a.pdf"), "--seed", "7"}), 0);
    ASSERT_EQ(run_command_line({"--worksheet", scratch.file("b.pdf"), "--seed", "7"}), 0);
    ASSERT_EQ(run_command_line({"--worksheet", scratch.file("c.pdf"), "--seed", "8"}), 0);
    ASSERT_EQ(run_command_line({"--worksheet", scratch.file("d.pdf"), "--count", "28", "--page", "letter"}), 0);
    EXPECT_TRUE(file_bytes(scratch.file("a.pdf")) == file_bytes(scratch.file("b.pdf")));
    EXPECT_FALSE(file_bytes(scratch.file("a.pdf")) == file_bytes(scratch.file("c.pdf")));
    int status = 0;
    const std::string first = run_tool("pdftotext -raw -f 1 -l 1 " + scratch.file("a.pdf") + " -", status);
    const std::string second = run_tool("pdftotext -raw -f 2 -l 2 " + scratch.file("a.pdf") + " -", status);
    ASSERT_EQ(status, 0);
    for (const char* text : {"Figure di Lissajous", "Scheda n. 7", "Nome:", "Data:", "Sfasamenti: A = 0, B = -Pi/2"})
        EXPECT_NE(first.find(text), std::string::npos) << text;
    const auto count = [](const std::string& text, const std::string& word) {
        int n = 0;
        for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count(first, "Rapporto: _"), 12);
    EXPECT_EQ(count(first, "Sfasamento: _"), 12);
    EXPECT_EQ(count(first, "Omega1/Omega2 = "), 0) << "the sheet names no figure's ratio";
    EXPECT_NE(second.find("soluzioni"), std::string::npos);
    EXPECT_NE(second.find("Scheda n. 7"), std::string::npos);
    EXPECT_EQ(count(second, "Omega1/Omega2 = "), 12);
    const std::vector<std::vector<DrawnPath>> pages = pdf_paths(file_bytes(scratch.file("d.pdf")), 72 / 25.4, 279.4);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(curves_of(pages[0]).size(), 28u);
    EXPECT_EQ(curves_of(pages[1]).size(), 28u);
}

}  // namespace
