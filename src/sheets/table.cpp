/*
 * Turns lists of ratios and phases into a one-page table of figures with labelled rows and
 * columns. table_grid settles the geometry first, and table_document then places the title, the
 * labels and the cells from its result. Both measure the row labels through label_column, so the
 * room reserved and the room used agree. The cells are squares of one size, chosen so that the
 * tighter of the two directions decides.
 */
#include "sheets/table.h"

#include <algorithm>

#include "figure/casi.h"
#include "screens/dismenu.h"

namespace sheets {

namespace {

constexpr double kMarginMm = 12;
constexpr double kTitleMm = 6;
constexpr double kLabelMm = 3.5;
// From the top margin to the grid: the title, the formula and the phases' labels.
constexpr double kHeadMm = 24;
constexpr double kGapMm = 3;
// Between the ratios' labels and the grid.
constexpr double kLabelGapMm = 3;

// With no ratios the widest label counts as 0 and only the gap remains.
double label_column(const TableRequest& request) {
    double widest = 0;
    for (const Ratio& r : request.ratios) widest = std::max(widest, text_width_mm(ratio_text(r), kLabelMm));
    return widest + kLabelGapMm;
}

}  // namespace

TableRequest default_table() {
    TableRequest request{{}, {}, paper("a4")};
    // The preset array is indexed from 0 here, while MenuCase numbers the same presets from 1.
    for (int preset = 0; preset < 7; ++preset)
        request.ratios.push_back(
            {static_cast<int>(kPresetCases[preset].SENO1.OMEGA), static_cast<int>(kPresetCases[preset].SENO2.OMEGA)});
    for (const MenuPhase& p : kMenuPhases) request.phases.push_back(menu_phase(p.key));
    return request;
}

TableGrid table_grid(const TableRequest& request) {
    // Counting an empty list as one row or column keeps the divisions below away from zero.
    const double rows = static_cast<double>(std::max<std::size_t>(request.ratios.size(), 1));
    const double columns = static_cast<double>(std::max<std::size_t>(request.phases.size(), 1));
    const double labels = label_column(request);
    const double width = request.paper.width_mm - 2 * kMarginMm - labels;
    const double height = request.paper.height_mm - 2 * kMarginMm - kHeadMm;
    // n cells have n - 1 gaps between them, taken off before dividing. Seven rows on A4 landscape
    // have 210 - 24 - 24 = 162 mm, so each side is at most (162 - 18) / 7 = 20.57 mm.
    const double side =
        std::max(1.0, std::min((width - (columns - 1) * kGapMm) / columns, (height - (rows - 1) * kGapMm) / rows));
    const double grid_width = labels + columns * side + (columns - 1) * kGapMm;
    // The labels and the cells are centred as one block; adding the label column moves from the
    // block's left edge to the first cell.
    return {(request.paper.width_mm - grid_width) / 2 + labels, kMarginMm + kHeadMm, side, side + kGapMm};
}

vec::Document table_document(const TableRequest& request) {
    const TableGrid grid = table_grid(request);
    vec::Page page{vec::Colour{255, 255, 255}, {}};
    // Undoes that shift, so the title and the formula start at the block's left edge, level with
    // the label column.
    const double x0 = grid.left - label_column(request);
    page.items.emplace_back(
        text_at("Figure di Lissajous", x0, kMarginMm + kTitleMm, kTitleMm, vec::Anchor::kStart, vec::Weight::kBold));
    page.items.emplace_back(
        text_at("x = sin(Omega1 t)     y = sin(Omega2 t + Sfasamento)", x0, kMarginMm + kTitleMm + 6, kLabelMm));
    // The phases over their columns, each as wide as its column at most; the corner says what they are.
    const double header_y = grid.top - 2.5;
    page.items.emplace_back(text_at("Sfasamento:", grid.left - kLabelGapMm, header_y, kLabelMm, vec::Anchor::kEnd));
    for (std::size_t c = 0; c < request.phases.size(); ++c) {
        const std::string text = phase_text(request.phases[c]);
        const double x = grid.left + static_cast<double>(c) * grid.pitch + grid.side / 2;
        // Labels are centred one pitch apart, so holding each to 95% of the pitch leaves a gap
        // between neighbours, by the width estimate.
        page.items.emplace_back(
            text_at(text, x, header_y, fitting_size(text, kLabelMm, grid.pitch * 0.95), vec::Anchor::kMiddle));
    }
    for (std::size_t r = 0; r < request.ratios.size(); ++r) {
        const double y = grid.top + static_cast<double>(r) * grid.pitch;
        const std::string text = ratio_text(request.ratios[r]);
        page.items.emplace_back(
            text_at(text, grid.left - kLabelGapMm, y + grid.side / 2 + kLabelMm * 0.36, kLabelMm, vec::Anchor::kEnd));
        for (std::size_t c = 0; c < request.phases.size(); ++c) {
            add_figure_cell(page, figure_of(request.ratios[r], request.phases[c]),
                            grid.left + static_cast<double>(c) * grid.pitch, y, grid.side);
        }
    }
    return vec::Document{request.paper.width_mm,
                         request.paper.height_mm,
                         vec::Unit::kMillimetre,
                         "Figure di Lissajous",
                         {std::move(page)}};
}

}  // namespace sheets
