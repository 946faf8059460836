#include "sheets/worksheet.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "screens/dismenu.h"

namespace sheets {

namespace {

constexpr double kMarginMm = 12;
constexpr double kTitleMm = 5.5;
constexpr double kFieldMm = 4;
constexpr double kTextMm = 3.2;
// From the top margin to the figures: title, name and date, what to do, the two lists.
constexpr double kHeadMm = 40;
constexpr double kGapMm = 4;
// Above each figure its number, below it two lines of answers.
constexpr double kNumberMm = 5;
constexpr double kAnswersMm = 12;
constexpr double kLineMm = 5;
constexpr double kLargestFigureMm = 80;
constexpr int kMostColumns = 6;

std::string sheet_number(const WorksheetRequest& request) { return "Scheda n. " + std::to_string(request.seed); }

// The room a pupil writes an answer in, at least.
constexpr int kLeastBlank = 8;

// A label and a line to write on, as long as `width_mm` lets it be, at `size` millimetres.
std::string blank(const std::string& label, double width_mm, double size = kTextMm) {
    std::string text = label + " ";
    while (text_width_mm(text + "_", size) <= width_mm) text += "_";
    return text;
}

// A label with its line to write on, small enough for the line to take kLeastBlank strokes.
vec::Text answer_line(const std::string& label, double x, double y, double width_mm) {
    const double size = fitting_size(label + " " + std::string(kLeastBlank, '_'), kTextMm, width_mm);
    return text_at(blank(label, width_mm, size), x, y, size);
}

void add_head(vec::Page& page, const WorksheetRequest& request, const std::string& title) {
    const double right = request.paper.width_mm - kMarginMm;
    page.items.emplace_back(
        text_at(title, kMarginMm, kMarginMm + kTitleMm, kTitleMm, vec::Anchor::kStart, vec::Weight::kBold));
    page.items.emplace_back(text_at(sheet_number(request), right, kMarginMm + kTitleMm, kTextMm, vec::Anchor::kEnd));
}

std::string ratios_list() {
    std::string text = "Rapporti Omega1/Omega2: ";
    for (int preset = 1; preset <= 7; ++preset)
        text += (preset == 1 ? "" : ", ") + ratio_label(ratio_of({preset, 'A'}));
    return text;
}

std::string phases_list() {
    std::string text = "Sfasamenti: ";
    for (const MenuPhase& p : kMenuPhases) text += (p.key == 'A' ? "" : ", ") + phase_text(menu_phase(p.key));
    return text;
}

// The key's lines for one figure: a line of the ratio, then one of its phases, for each ratio
// among the answers.
std::vector<std::string> key_lines(const MenuCase& c) {
    std::vector<std::string> lines;
    int ratio = 0;
    for (const MenuCase& answer : answers_drawing(c)) {
        const std::string phase = phase_text(menu_phase(answer.phase));
        if (answer.preset != ratio) {
            ratio = answer.preset;
            lines.push_back(ratio_text(ratio_of(answer)));
            lines.push_back(phase);
        } else {
            lines.back() += " o " + phase;
        }
    }
    return lines;
}

}  // namespace

WorksheetGrid worksheet_grid(const WorksheetRequest& request) {
    const int count = std::clamp(request.count, 1, kMenuCases);
    const double width = request.paper.width_mm - 2 * kMarginMm;
    const double height = request.paper.height_mm - 2 * kMarginMm - kHeadMm;
    WorksheetGrid best;
    for (int columns = 1; columns <= std::min(kMostColumns, count); ++columns) {
        const int rows = (count + columns - 1) / columns;
        const double cell_width = (width - (columns - 1) * kGapMm) / columns;
        const double cell_height = (height - (rows - 1) * kGapMm) / rows;
        const double side = std::min({cell_width, cell_height - kNumberMm - kAnswersMm, kLargestFigureMm});
        if (side <= best.side) continue;
        best = {columns, 0, kMarginMm + kHeadMm, side, cell_width + kGapMm, cell_height + kGapMm, kNumberMm};
        // The figures' columns centred on the page, each figure at the left of its column.
        const double used = (columns - 1) * best.column_pitch + side;
        best.left = (request.paper.width_mm - used) / 2;
    }
    return best;
}

vec::Document worksheet_document(const WorksheetRequest& request) {
    const WorksheetGrid grid = worksheet_grid(request);
    const std::vector<MenuCase> round = seeded_round(request.seed, request.count);
    const double answer_width = std::min(grid.column_pitch - kGapMm, std::max(grid.side, 45.0));
    vec::Page sheet{vec::Colour{255, 255, 255}, {}};
    vec::Page key{vec::Colour{255, 255, 255}, {}};
    add_head(sheet, request, "Figure di Lissajous");
    add_head(key, request, "Figure di Lissajous: soluzioni");

    const double width = request.paper.width_mm - 2 * kMarginMm;
    double y = kMarginMm + kTitleMm + 9;
    sheet.items.emplace_back(text_at(blank("Nome:", width * 0.62), kMarginMm, y, kFieldMm));
    sheet.items.emplace_back(
        text_at(blank("Data:", width * 0.3), request.paper.width_mm - kMarginMm, y, kFieldMm, vec::Anchor::kEnd));
    const std::string task = "Sotto ogni figura scrivi il suo rapporto Omega1/Omega2 e il suo sfasamento.";
    y += 6;
    sheet.items.emplace_back(text_at(task, kMarginMm, y, fitting_size(task, kTextMm, width)));
    // The answers to choose from, on the key too.
    for (const std::string& line : {ratios_list(), phases_list()}) {
        y += 6;
        for (vec::Page* page : {&sheet, &key})
            page->items.emplace_back(text_at(line, kMarginMm, y, fitting_size(line, kTextMm, width)));
    }

    for (std::size_t i = 0; i < round.size(); ++i) {
        const int column = static_cast<int>(i) % grid.columns;
        const int row = static_cast<int>(i) / grid.columns;
        const double x = grid.left + column * grid.column_pitch;
        const double top = grid.top + row * grid.row_pitch;
        const double figure_top = top + grid.number_room;
        const double below = figure_top + grid.side + kLineMm;
        const std::string number = std::to_string(i + 1) + ".";
        const std::vector<std::string> answers = key_lines(round[i]);
        for (vec::Page* page : {&sheet, &key}) {
            page->items.emplace_back(
                text_at(number, x, top + kNumberMm - 1.5, kTextMm, vec::Anchor::kStart, vec::Weight::kBold));
            add_figure_cell(*page, figure_of(round[i]), x, figure_top, grid.side);
        }
        sheet.items.emplace_back(answer_line("Rapporto:", x, below, answer_width));
        sheet.items.emplace_back(answer_line("Sfasamento:", x, below + kLineMm, answer_width));
        // The key's lines share the room of two.
        const double line_mm = kLineMm * 2 / static_cast<double>(std::max<std::size_t>(answers.size(), 2));
        for (std::size_t k = 0; k < answers.size(); ++k) {
            const double size = fitting_size(answers[k], std::min(kTextMm, line_mm * 0.7), answer_width);
            key.items.emplace_back(text_at(answers[k], x, below + static_cast<double>(k) * line_mm, size));
        }
    }
    return vec::Document{request.paper.width_mm,
                         request.paper.height_mm,
                         vec::Unit::kMillimetre,
                         "Figure di Lissajous: scheda",
                         {std::move(sheet), std::move(key)}};
}

}  // namespace sheets
