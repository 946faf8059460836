#include "draw/font.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <utility>
#include <vector>

namespace gfx {

namespace {

// Coordinates are printable characters; the value is the character minus 'R'.
constexpr char kMinCoord = '!';
constexpr char kMaxCoord = '~';
constexpr int kOrigin = 'R';
// Three header columns of digits: the data of one glyph is never longer than this.
constexpr std::size_t kHeaderColumns = 8;

bool is_coord(char c) { return c >= kMinCoord && c <= kMaxCoord; }

class Parser {
public:
    Parser(std::string_view text, const std::string& name) : text_(text), name_(name) {}

    HersheyFont parse() {
        HersheyFont font;
        // Every point takes at least two characters, so the points never move once placed, and
        // a stroke has at least one point.
        font.points.reserve(text_.size() / 2);
        font.stroke_list.reserve(text_.size() / 2);
        std::array<std::size_t, HersheyFont::kGlyphs + 1> first_stroke{};
        int glyphs = 0;
        bool any_point = false;
        int top = std::numeric_limits<int>::max();
        int bottom = std::numeric_limits<int>::min();

        while (pos_ < text_.size()) {
            const std::size_t eol = std::min(text_.find('\n', pos_), text_.size());
            std::string_view line = text_.substr(pos_, eol - pos_);
            while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            if (line.empty()) {
                next_line(eol);
                continue;
            }
            if (glyphs == HersheyFont::kGlyphs) fail(line_, "more than 96 glyphs");
            if (line.size() < kHeaderColumns) fail(line_, "line ends before the vertex count");
            const int count = vertex_count(line.substr(5, 3));

            glyph_line_ = line_;
            pos_ += kHeaderColumns;
            Glyph& g = font.glyphs[static_cast<std::size_t>(glyphs)];
            first_stroke[static_cast<std::size_t>(glyphs)] = font.stroke_list.size();
            read_glyph(count, g, font, any_point, top, bottom);
            finish_line();
            ++glyphs;
            first_stroke[static_cast<std::size_t>(glyphs)] = font.stroke_list.size();
        }
        if (glyphs < HersheyFont::kGlyphs) {
            // The last line of the text; a final line break does not start another one.
            const std::size_t last = (line_ > 1 && !text_.empty() && text_.back() == '\n') ? line_ - 1 : line_;
            fail(last, "only " + std::to_string(glyphs) + " glyphs, expected 96");
        }
        if (any_point) {
            font.top = top;
            font.bottom = bottom;
        }
        // Each glyph's strokes follow the previous glyph's.
        for (std::size_t i = 0; i < font.glyphs.size(); ++i)
            font.glyphs[i].strokes = std::span<const Stroke>(font.stroke_list)
                                         .subspan(first_stroke[i], first_stroke[i + 1] - first_stroke[i]);
        return font;
    }

private:
    [[noreturn]] void fail(std::size_t line, const std::string& message) const {
        throw FontError(name_ + ":" + std::to_string(line) + ": " + message);
    }

    // Past the line ending at `eol`; the text's end, with no line break there, starts no new line.
    void next_line(std::size_t eol) {
        pos_ = eol + 1;
        if (eol < text_.size()) ++line_;
    }

    // Columns 6 to 8: a right-aligned decimal number.
    int vertex_count(std::string_view field) const {
        std::size_t i = 0;
        while (i < field.size() && field[i] == ' ') ++i;
        if (i == field.size()) fail(line_, "vertex count is not a number");
        int count = 0;
        for (; i < field.size(); ++i) {
            if (field[i] < '0' || field[i] > '9') fail(line_, "vertex count is not a number");
            count = count * 10 + (field[i] - '0');
        }
        if (count < 1) fail(line_, "vertex count must be at least 1");
        return count;
    }

    // The next data character; line breaks and CRs between data characters are skipped, so a
    // glyph may continue on the following lines.
    char data_char() {
        // Every character above CR is data, as nearly every one is: taken at once.
        if (pos_ < text_.size() && text_[pos_] > '\r') return text_[pos_++];
        return data_char_past_breaks();
    }

    // The next two data characters, as data_char() twice.
    std::pair<char, char> data_pair() {
        if (pos_ + 1 < text_.size() && text_[pos_] > '\r' && text_[pos_ + 1] > '\r') {
            pos_ += 2;
            return {text_[pos_ - 2], text_[pos_ - 1]};
        }
        const char x = data_char();
        return {x, data_char()};
    }

    // At the end of the text the error names the line where the glyph starts.
    char data_char_past_breaks() {
        while (pos_ < text_.size()) {
            const char c = text_[pos_++];
            if (c == '\n') {
                ++line_;
            } else if (c != '\r') {
                return c;
            }
        }
        fail(glyph_line_, "glyph data ends early");
    }

    void read_glyph(int count, Glyph& g, HersheyFont& font, bool& any_point, int& top, int& bottom) {
        const char l = data_char();
        const char r = data_char();
        if (!is_coord(l) || !is_coord(r)) fail(line_, "bad bound character");
        int left = l - kOrigin;
        int right = r - kOrigin;
        if (left > right) fail(line_, "left bound is right of the right bound");

        std::vector<StrokePoint>& points = font.points;
        // A pen-up ends the stroke that has points since the last one.
        std::size_t stroke_begin = points.size();
        const auto end_stroke = [&] {
            if (points.size() == stroke_begin) return;
            font.stroke_list.emplace_back(points.data() + stroke_begin, points.size() - stroke_begin);
            stroke_begin = points.size();
        };
        for (int i = 1; i < count; ++i) {
            const auto [x, y] = data_pair();
            if (x == ' ' && y == 'R') {
                end_stroke();
                continue;
            }
            if (!is_coord(x) || !is_coord(y)) fail(line_, "bad coordinate character");
            const int px = x - kOrigin;
            const int py = y - kOrigin;
            left = std::min(left, px);
            right = std::max(right, px);
            top = std::min(top, py);
            bottom = std::max(bottom, py);
            any_point = true;
            points.push_back({static_cast<std::int8_t>(px), static_cast<std::int8_t>(py)});
        }
        end_stroke();
        g.left = left;
        g.right = right;
    }

    // After a glyph's data only CRs may stand before the line break.
    void finish_line() {
        while (pos_ < text_.size() && text_[pos_] == '\r') ++pos_;
        if (pos_ == text_.size()) return;
        if (text_[pos_] != '\n') fail(line_, "text after the glyph data");
        next_line(pos_);
    }

    std::string_view text_;
    const std::string& name_;
    std::size_t pos_ = 0;
    std::size_t line_ = 1;
    std::size_t glyph_line_ = 1;
};

}  // namespace

const Glyph* HersheyFont::glyph(char c) const {
    const int code = static_cast<unsigned char>(c);
    if (code < kFirstChar || code >= kFirstChar + kGlyphs) return nullptr;
    return &glyphs[static_cast<std::size_t>(code - kFirstChar)];
}

HersheyFont parse_hershey_font(std::string_view text, const std::string& name) { return Parser(text, name).parse(); }

}  // namespace gfx
