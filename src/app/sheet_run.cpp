/*
 * Turns the parsed options into a single vector document, a table or a worksheet, and saves it
 * through VectorOutput. Each builder starts from defaults and lets a given option replace its own
 * part; write_sheet chooses the builder and the path by whether options.table is set.
 */
#include "app/sheet_run.h"

#include "app/pdf_info.h"
#include "media/vector_output.h"
#include "platform/diagnostic.h"
#include "platform/setting_ranges.h"
#include "sheets/round.h"
#include "sheets/table.h"
#include "sheets/worksheet.h"

namespace gfx {

namespace {

vec::Document table_of(const Options& options) {
    sheets::TableRequest request = sheets::default_table();
    if (!options.ratios.empty()) request.ratios = options.ratios;
    if (!options.phases.empty()) request.phases = options.phases;
    if (options.page) request.paper = sheets::paper(*options.page);
    return sheets::table_document(request);
}

vec::Document worksheet_of(const Options& options) {
    sheets::WorksheetRequest request;
    request.paper = sheets::paper(options.page.value_or("a4-portrait"));
    request.count = options.count.value_or(sheets::kDefaultCount);
    // Without --seed a new one each time, printed as the sheet's number.
    request.seed = options.seed ? static_cast<std::uint32_t>(*options.seed) : sheets::new_seed();
    return sheets::worksheet_document(request);
}

}  // namespace

int write_sheet(const Options& options) {
    static_assert(kCountRange.max == sheets::kMenuCases, "a worksheet shows at most the menu's cases");
    const bool table = options.table.has_value();
    // One of the two paths must be set by the time this runs, as the worksheet's is read without a
    // check; with both set, the table wins.
    const std::string& path = table ? *options.table : *options.worksheet;
    VectorOutput output(path, table && options.table_as_svg ? VectorFormat::kSvg : VectorFormat::kPdf, pdf_info());
    if (output.ok()) output.write(table ? table_of(options) : worksheet_of(options));
    // ok() is asked again because the write may have failed too, and then commit() is not reached.
    if (!output.ok() || !output.commit()) {
        say(output.error());
        return 1;
    }
    return 0;
}

}  // namespace gfx
