#pragma once

#include <cstdint>
#include <vector>

#include "sheets/round.h"
#include "sheets/sheet_page.h"
#include "vector/picture.h"

namespace sheets {

inline constexpr int kDefaultCount = 12;

// A worksheet: `count` of the menu's 28 cases as seed `seed` shuffles them, on `paper`.
struct WorksheetRequest {
    std::uint32_t seed = 0;
    int count = kDefaultCount;
    PaperSize paper;
};

// Where the figures lie on both pages: figure i's square at (left + (i % columns) * column_pitch,
// top + (i / columns) * row_pitch + number_room), `side` millimetres a side.
struct WorksheetGrid {
    int columns = 1;
    double left = 0;
    double top = 0;
    double side = 0;
    double column_pitch = 0;
    double row_pitch = 0;
    double number_room = 0;
};

WorksheetGrid worksheet_grid(const WorksheetRequest& request);

// Two pages. The sheet: a title with the sheet's number (its seed), name and date fields, what to
// do and the answers to choose from, then each figure numbered, without its parameters, with
// empty answer lines ("Rapporto: ____", "Sfasamento: ____"). The key: the same figures, each
// with every answer that draws it ("Omega1/Omega2 = 2/3", "A = 0 o B = -Pi/2").
vec::Document worksheet_document(const WorksheetRequest& request);

}  // namespace sheets
