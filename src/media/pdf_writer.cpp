/*
 * Draws a vector document as a PDF with cairo and streams the bytes to a descriptor. write_pdf
 * takes the function table that cairo() fills on first use, creates a surface whose output goes
 * through write_to_sink, and has a Painter draw each page's background and then its items in
 * order. Errors are collected after the drawing, not at each call: cairo keeps its first error in
 * the context or surface, and the Sink keeps the error number of the first failed write.
 */
#include "media/pdf_writer.h"

#include <cairo.h>

#include <cairo-pdf.h>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <ctime>
#include <numbers>

#include "media/shared_library.h"
#include "media/write_all.h"

namespace gfx {

namespace {

// cairo is loaded when a PDF is written: linked into the program, it would cost every run the
// loading of cairo and the dozen libraries it brings.
struct Cairo {
    // Doubles as the flag for the whole table: null means cairo cannot be used and `failure` says
    // why.
    decltype(&::cairo_pdf_surface_create_for_stream) pdf_surface_create_for_stream = nullptr;
    decltype(&::cairo_pdf_surface_set_metadata) pdf_surface_set_metadata = nullptr;
    decltype(&::cairo_surface_status) surface_status = nullptr;
    decltype(&::cairo_surface_finish) surface_finish = nullptr;
    decltype(&::cairo_surface_destroy) surface_destroy = nullptr;
    decltype(&::cairo_create) create = nullptr;
    decltype(&::cairo_destroy) destroy = nullptr;
    decltype(&::cairo_status) status = nullptr;
    decltype(&::cairo_status_to_string) status_to_string = nullptr;
    decltype(&::cairo_save) save = nullptr;
    decltype(&::cairo_restore) restore = nullptr;
    decltype(&::cairo_scale) scale = nullptr;
    decltype(&::cairo_set_source_rgb) set_source_rgb = nullptr;
    decltype(&::cairo_set_line_width) set_line_width = nullptr;
    decltype(&::cairo_set_line_cap) set_line_cap = nullptr;
    decltype(&::cairo_set_line_join) set_line_join = nullptr;
    decltype(&::cairo_new_path) new_path = nullptr;
    decltype(&::cairo_new_sub_path) new_sub_path = nullptr;
    decltype(&::cairo_move_to) move_to = nullptr;
    decltype(&::cairo_line_to) line_to = nullptr;
    decltype(&::cairo_arc) arc = nullptr;
    decltype(&::cairo_rectangle) rectangle = nullptr;
    decltype(&::cairo_stroke) stroke = nullptr;
    decltype(&::cairo_fill) fill = nullptr;
    decltype(&::cairo_clip) clip = nullptr;
    decltype(&::cairo_select_font_face) select_font_face = nullptr;
    decltype(&::cairo_set_font_size) set_font_size = nullptr;
    decltype(&::cairo_text_extents) text_extents = nullptr;
    decltype(&::cairo_show_text) show_text = nullptr;
    decltype(&::cairo_show_page) show_page = nullptr;
    std::string failure;
};

// The table is filled once, at the first call, and a failed load is kept as well: later calls
// return the same failure without another attempt.
const Cairo& cairo() {
    static const Cairo loaded = [] {
        Cairo c;
        SharedLibrary library("libcairo.so.2");
        if (!library.find("cairo_pdf_surface_create_for_stream", c.pdf_surface_create_for_stream) ||
            !library.find("cairo_pdf_surface_set_metadata", c.pdf_surface_set_metadata) ||
            !library.find("cairo_surface_status", c.surface_status) ||
            !library.find("cairo_surface_finish", c.surface_finish) ||
            !library.find("cairo_surface_destroy", c.surface_destroy) || !library.find("cairo_create", c.create) ||
            !library.find("cairo_destroy", c.destroy) || !library.find("cairo_status", c.status) ||
            !library.find("cairo_status_to_string", c.status_to_string) || !library.find("cairo_save", c.save) ||
            !library.find("cairo_restore", c.restore) || !library.find("cairo_scale", c.scale) ||
            !library.find("cairo_set_source_rgb", c.set_source_rgb) ||
            !library.find("cairo_set_line_width", c.set_line_width) ||
            !library.find("cairo_set_line_cap", c.set_line_cap) ||
            !library.find("cairo_set_line_join", c.set_line_join) || !library.find("cairo_new_path", c.new_path) ||
            !library.find("cairo_new_sub_path", c.new_sub_path) || !library.find("cairo_move_to", c.move_to) ||
            !library.find("cairo_line_to", c.line_to) || !library.find("cairo_arc", c.arc) ||
            !library.find("cairo_rectangle", c.rectangle) || !library.find("cairo_stroke", c.stroke) ||
            !library.find("cairo_fill", c.fill) || !library.find("cairo_clip", c.clip) ||
            !library.find("cairo_select_font_face", c.select_font_face) ||
            !library.find("cairo_set_font_size", c.set_font_size) ||
            !library.find("cairo_text_extents", c.text_extents) || !library.find("cairo_show_text", c.show_text) ||
            !library.find("cairo_show_page", c.show_page)) {
            c.failure = library.failure();
            // The functions found before the missing one stay set, so the pointer that write_pdf
            // tests has to be cleared here.
            c.pdf_surface_create_for_stream = nullptr;
        }
        return c;
    }();
    return loaded;
}

// Where cairo's stream goes, and the first error on the way.
struct Sink {
    int fd;
    int error = 0;
};

// After a failed write the later pieces are refused unwritten, so that none lands behind a gap and
// the first error is the one kept. cairo learns only that writing failed; the reason stays in the
// sink.
cairo_status_t write_to_sink(void* closure, const unsigned char* data, unsigned int length) {
    Sink& sink = *static_cast<Sink*>(closure);
    if (sink.error == 0) sink.error = write_all(sink.fd, data, length);
    return sink.error == 0 ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

// Draws in the document's units on a context that write_pdf has already scaled and still owns.
// Colour, width and font persist in the context, so each item sets those it uses.
class Painter {
public:
    Painter(const Cairo& c, cairo_t* cr) : c_(c), cr_(cr) {}

    void item(const vec::Path& p) {
        with_clip(p.clip, [&] {
            c_.new_path(cr_);
            for (const std::vector<vec::Point>& line : p.lines) {
                if (line.empty()) continue;
                // Each move_to starts a new subpath, so separate lines are not joined although one
                // stroke draws them all.
                c_.move_to(cr_, line[0].x, line[0].y);
                // A single point is a line to itself: a dot of the stroke's width.
                if (line.size() == 1) c_.line_to(cr_, line[0].x, line[0].y);
                for (std::size_t i = 1; i < line.size(); ++i) c_.line_to(cr_, line[i].x, line[i].y);
            }
            stroke(p.stroke);
        });
    }

    void item(const vec::Circle& circle) {
        with_clip(circle.clip, [&] {
            c_.new_path(cr_);
            c_.new_sub_path(cr_);
            // cairo_arc would draw a line from a current point to its start; the path is empty
            // here, so only the circle appears.
            c_.arc(cr_, circle.centre.x, circle.centre.y, circle.radius, 0, 2 * std::numbers::pi);
            stroke(circle.stroke);
        });
    }

    void item(const vec::Text& t) {
        c_.select_font_face(cr_, vec::kTextFamily, CAIRO_FONT_SLANT_NORMAL,
                            t.weight == vec::Weight::kBold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
        // The font and size must be set before text_extents, which measures with the current ones.
        c_.set_font_size(cr_, t.size);
        double x = t.at.x;
        if (t.anchor != vec::Anchor::kStart) {
            cairo_text_extents_t extents{};
            c_.text_extents(cr_, t.text.c_str(), &extents);
            // Uses the advance, not the inked width, so surrounding spaces count. With x at 100
            // and an advance of 40, the text starts at 80 for the middle anchor and at 60 for the
            // end anchor.
            x -= t.anchor == vec::Anchor::kMiddle ? extents.x_advance / 2 : extents.x_advance;
        }
        colour(t.colour);
        c_.new_path(cr_);
        c_.move_to(cr_, x, t.at.y);
        c_.show_text(cr_, t.text.c_str());
    }

    void background(vec::Colour c, double width, double height) {
        colour(c);
        c_.rectangle(cr_, 0, 0, width, height);
        c_.fill(cr_);
    }

private:
    template <typename F>
    void with_clip(const std::optional<vec::Box>& clip, F draw) {
        if (!clip) return draw();
        // A clip can only be narrowed, so save and restore are what lift it again for the next
        // item. They also undo the colour and width set by `draw`.
        c_.save(cr_);
        c_.new_path(cr_);
        c_.rectangle(cr_, clip->x, clip->y, clip->width, clip->height);
        c_.clip(cr_);
        draw();
        c_.restore(cr_);
    }

    // Maps 0..255 to cairo's 0..1: 51 becomes 0.2.
    void colour(vec::Colour c) { c_.set_source_rgb(cr_, c.r / 255.0, c.g / 255.0, c.b / 255.0); }

    // Uses up the current path. The width is in document units, scaled like the coordinates.
    void stroke(const vec::Stroke& s) {
        colour(s.colour);
        c_.set_line_width(cr_, s.width);
        c_.stroke(cr_);
    }

    const Cairo& c_;
    cairo_t* cr_;
};

}  // namespace

std::string iso_date(long long seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm utc{};
    char text[32] = "";
    // 0 gives "1970-01-01T00:00:00Z"; a time whose year does not fit std::tm leaves the text
    // empty.
    if (::gmtime_r(&t, &utc) != nullptr) std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

bool write_pdf(const vec::Document& document, const PdfInfo& info, int fd, const std::string& name,
               std::string& error) {
    const Cairo& c = cairo();
    if (c.pdf_surface_create_for_stream == nullptr) {
        error = "cannot write " + name + ": " + c.failure;
        return false;
    }
    // A PDF surface is measured in points: at a scale of 2, a width of 100 units makes a page 200
    // points wide.
    const double scale = vec::points_per_unit(document.unit);
    Sink sink{fd};
    // On failure cairo returns an inert surface in an error state, not null, and later calls on it
    // do nothing, so the status can wait until the end.
    cairo_surface_t* surface =
        c.pdf_surface_create_for_stream(write_to_sink, &sink, document.width * scale, document.height * scale);
    // cairo dates a PDF now unless told otherwise; an empty date names none.
    const std::string date = info.date.value_or("");
    c.pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATE_DATE, date.c_str());
    c.pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_MOD_DATE, date.c_str());
    c.pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, info.creator.c_str());
    if (!document.title.empty()) c.pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, document.title.c_str());
    cairo_t* cr = c.create(surface);
    // Set once, because show_page leaves the transformation and line styles in place for the next
    // page.
    c.scale(cr, scale, scale);
    // Round caps make a path of a single point visible: with butt caps cairo draws nothing for it.
    c.set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    c.set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    Painter painter(c, cr);
    for (const vec::Page& page : document.pages) {
        if (page.background) painter.background(*page.background, document.width, document.height);
        // The item's type picks the Painter overload. Later items cover earlier ones.
        for (const vec::Item& item : page.items) std::visit([&painter](const auto& i) { painter.item(i); }, item);
        c.show_page(cr);
    }
    // Has to be read before the context is destroyed.
    cairo_status_t status = c.status(cr);
    c.destroy(cr);
    // Finishing writes the rest of the PDF through the sink, so a write can still fail here; both
    // error checks come after it, and `sink` must live until then.
    c.surface_finish(surface);
    if (status == CAIRO_STATUS_SUCCESS) status = c.surface_status(surface);
    c.surface_destroy(surface);
    // Tested before cairo's status, which for a failed write would give only a general message and
    // not the system's reason.
    if (sink.error != 0) {
        error = "cannot write " + name + ": " + std::strerror(sink.error);
        return false;
    }
    if (status != CAIRO_STATUS_SUCCESS) {
        error = "cannot write " + name + ": " + c.status_to_string(status);
        return false;
    }
    return true;
}

}  // namespace gfx
