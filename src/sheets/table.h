#pragma once

#include <string_view>
#include <vector>

#include "sheets/labels.h"
#include "sheets/sheet_page.h"
#include "vector/picture.h"

namespace sheets {

// What a table shows: a row for each ratio, a column for each phase, on one sheet of `paper`.
struct TableRequest {
    std::vector<Ratio> ratios;
    std::vector<Phase> phases;
    PaperSize paper;
};

// The seven presets against the menu's four phases, on A4 landscape.
TableRequest default_table();

// Where the table's cells lie: the upper-left corner of row r, column c's square at
// (left + c * pitch, top + r * pitch), `side` millimetres a side.
struct TableGrid {
    double left = 0;
    double top = 0;
    double side = 0;
    double pitch = 0;
};

TableGrid table_grid(const TableRequest& request);

// The table as one page: a title, the phases' labels over their columns ("C = -Pi/4"), the
// ratios' beside their rows ("Omega1/Omega2 = 3/4"), and in each cell the closed curve of that
// ratio and phase. The grid is as large as the page lets it be.
vec::Document table_document(const TableRequest& request);

}  // namespace sheets
