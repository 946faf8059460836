/*
 * Recovers the drawn lines and texts from SVG and PDF files, so that tests can compare the two
 * formats point by point. svg_paths scans the elements directly, while pdf_paths finds the
 * compressed page streams, inflates them and lets a Content interpret their operators. Both give
 * DrawnPath values, with PDF points converted to units measured from the top of the page. These
 * are scanners for simple generated files, not general parsers. run_tool stands apart and captures
 * the output of a shell command.
 */
#include "support/vector_files.h"

#include <sys/wait.h>
#include <zlib.h>

#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// The value of attribute `name` in the element that starts at `at`.
std::string attribute(const std::string& text, std::size_t at, const std::string& name) {
    const std::size_t end = text.find('>', at);
    // The leading space keeps a search for "d" from stopping at the end of a longer name such as
    // "id".
    const std::size_t key = text.find(" " + name + "=\"", at);
    // A match past the closing '>' belongs to a later element and counts as absent. Callers that
    // pass the empty result to atof get 0.
    if (key == std::string::npos || key > end) return {};
    // Skips the space, the name, the equals sign and the opening quote: 15 characters for
    // stroke-width.
    const std::size_t from = key + name.size() + 3;
    return text.substr(from, text.find('"', from) - from);
}

std::string inflated(const std::string& data) {
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return {};
    // The cast only satisfies zlib's older non-const signature; inflate does not write to its
    // input.
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = static_cast<uInt>(data.size());
    std::string out;
    std::array<char, 65536> buffer;
    int status = Z_OK;
    // Each pass empties one buffer into the result. Input that stops short ends the loop with an
    // error status instead of Z_OK, so truncated data cannot spin here.
    while (status == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(buffer.data());
        z.avail_out = static_cast<uInt>(buffer.size());
        status = inflate(&z, Z_NO_FLUSH);
        out.append(buffer.data(), buffer.size() - z.avail_out);
    }
    inflateEnd(&z);
    // Partial output is dropped: callers get the whole stream or an empty string.
    return status == Z_STREAM_END ? out : std::string{};
}

// The six numbers are in PDF order, so x' = a*x + c*y + e and y' = b*x + d*y + f. The defaults are
// the identity.
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
    // This transform after `m`: the point through m first, then this.
    Matrix then(const Matrix& m) const {
        // With this scaling by 2 and m moving x by 10, e becomes 10 * 2 = 20, so x = 1 goes to 22:
        // moved to 11, then doubled.
        return {m.a * a + m.b * c, m.a * b + m.b * d,     m.c * a + m.d * c,
                m.c * b + m.d * d, m.e * a + m.f * c + e, m.e * b + m.f * d + f};
    }
};

// Follows one content stream's path operators.
class Content {
public:
    // `unit_pt` is the length of one drawing unit in points, and the page height is given in those
    // units, not in points.
    Content(double unit_pt, double page_height) : unit_pt_(unit_pt), height_(page_height) {}

    // Operands come before their operator, so numbers pile up in numbers_ until a word arrives,
    // which uses them and clears them.
    void run(const std::string& ops, std::vector<DrawnPath>& out) {
        std::size_t i = 0;
        while (i < ops.size()) {
            const char ch = ops[i];
            if (std::isspace(static_cast<unsigned char>(ch))) {
                ++i;
            } else if (ch == '(') {
                // Skips a string whole, so that its letters are not taken for operators.
                // Parentheses nest and a backslash hides the next character: in (a(b)\)) only the
                // last one closes.
                int depth = 0;
                for (; i < ops.size(); ++i) {
                    if (ops[i] == '\\') {
                        ++i;
                    } else if (ops[i] == '(') {
                        ++depth;
                    } else if (ops[i] == ')' && --depth == 0) {
                        ++i;
                        break;
                    }
                }
            } else if (ch == '[' || ch == ']' || ch == '<' || ch == '>' || ch == '/') {
                ++i;
                // A name is passed over to the next space or slash, as its letters would otherwise
                // read as operators.
                if (ch == '/')
                    while (i < ops.size() && !std::isspace(static_cast<unsigned char>(ops[i])) && ops[i] != '/') ++i;
                // Numbers inside brackets, such as a dash pattern, must not become operands of the
                // operator that follows.
                if (ch != '/') numbers_.clear();
            } else if (std::isdigit(static_cast<unsigned char>(ch)) || ch == '-' || ch == '.' || ch == '+') {
                char* end = nullptr;
                numbers_.push_back(std::strtod(ops.c_str() + i, &end));
                i = static_cast<std::size_t>(end - ops.c_str());
            } else {
                std::size_t j = i;
                while (j < ops.size() &&
                       (std::isalpha(static_cast<unsigned char>(ops[j])) || ops[j] == '*' || ops[j] == '\''))
                    ++j;
                // A character that starts no known token is taken alone, so that the scan still
                // moves on.
                if (j == i) j = i + 1;
                op(ops.substr(i, j - i), out);
                numbers_.clear();
                i = j;
            }
        }
    }

private:
    DrawnPoint at(double x, double y) const {
        const double px = ctm_.a * x + ctm_.c * y + ctm_.e;
        const double py = ctm_.b * x + ctm_.d * y + ctm_.f;
        // PDF measures y upwards from the bottom, so it is flipped here. With unit_pt 2, height
        // 100 and no transform, (20, 40) becomes (10, 80).
        return {px / unit_pt_, height_ - py / unit_pt_};
    }

    void op(const std::string& name, std::vector<DrawnPath>& out) {
        // A missing operand reads as 0 instead of running past the end.
        const auto n = [this](std::size_t k) { return k < numbers_.size() ? numbers_[k] : 0.0; };
        if (name == "BT") in_text_ = true;
        if (name == "ET") in_text_ = false;
        // Everything between BT and ET is ignored, including changes to the matrix or line width.
        if (in_text_) return;
        if (name == "q") {
            // The line width is saved with the matrix, because q and Q restore both.
            stack_.push_back({ctm_, width_});
        } else if (name == "Q" && !stack_.empty()) {
            ctm_ = stack_.back().first;
            width_ = stack_.back().second;
            stack_.pop_back();
        } else if (name == "cm" && numbers_.size() == 6) {
            // The new matrix acts on a point first and the current one after it, as PDF prescribes
            // for cm.
            ctm_ = ctm_.then(Matrix{n(0), n(1), n(2), n(3), n(4), n(5)});
        } else if (name == "w") {
            width_ = n(0);
        } else if (name == "m") {
            // Points are transformed as they are added, so a later cm does not move them.
            path_.lines.push_back({at(n(0), n(1))});
        } else if ((name == "l" || name == "c") && !path_.lines.empty()) {
            // A curve is reduced to its end point, operands 4 and 5 of its six; the control points
            // are dropped.
            const std::size_t k = name == "l" ? 0 : 4;
            path_.lines.back().push_back(at(n(k), n(k + 1)));
        } else if (name == "re") {
            // The first corner is repeated to close the outline: 10 20 30 5 re runs (10,20),
            // (40,20), (40,25), (10,25), (10,20).
            path_.lines.push_back({at(n(0), n(1)), at(n(0) + n(2), n(1)), at(n(0) + n(2), n(1) + n(3)),
                                   at(n(0), n(1) + n(3)), at(n(0), n(1))});
        } else if (name == "h" && !path_.lines.empty() && !path_.lines.back().empty()) {
            path_.lines.back().push_back(path_.lines.back().front());
        } else if (name == "S" || name == "s") {
            // The width through the transform's scale, which is the same on both axes here.
            path_.width = width_ * std::sqrt(std::abs(ctm_.a * ctm_.d - ctm_.b * ctm_.c)) / unit_pt_;
            out.push_back(std::move(path_));
            // The path was moved from, so it is reset before the next one builds on it.
            path_ = {};
        } else if (name == "f" || name == "f*" || name == "n" || name == "B" || name == "b") {
            // Ends the path without reporting it, so that its lines do not run into the next
            // stroked one.
            path_ = {};
        }
    }

    double unit_pt_;
    double height_;
    Matrix ctm_;
    double width_ = 1;
    bool in_text_ = false;
    std::vector<double> numbers_;
    std::vector<std::pair<Matrix, double>> stack_;
    DrawnPath path_;
};

}  // namespace

std::vector<DrawnPath> svg_paths(const std::string& svg) {
    std::vector<DrawnPath> paths;
    for (std::size_t at = svg.find('<'); at != std::string::npos; at = svg.find('<', at + 1)) {
        const bool path = svg.compare(at, 6, "<path ") == 0;
        const bool circle = svg.compare(at, 8, "<circle ") == 0;
        if (!path && !circle) continue;
        DrawnPath drawn;
        drawn.width = std::atof(attribute(svg, at, "stroke-width").c_str());
        if (circle) {
            // A circle becomes a single line of one point, its centre; the radius is not kept.
            drawn.lines.push_back(
                {{std::atof(attribute(svg, at, "cx").c_str()), std::atof(attribute(svg, at, "cy").c_str())}});
        } else {
            const std::string d = attribute(svg, at, "d");
            const char* p = d.c_str();
            // Reads one letter and two numbers at a time, with the numbers parted by white space
            // or a sign. "M1 2L3 4" gives one line, (1,2) to (3,4).
            while (*p != '\0') {
                const char command = *p++;
                char* end = nullptr;
                const double x = std::strtod(p, &end);
                const double y = std::strtod(end, &end);
                p = end;
                // M opens a new line and then falls through, so its own point becomes the first of
                // that line.
                if (command == 'M') drawn.lines.emplace_back();
                if (!drawn.lines.empty()) drawn.lines.back().push_back({x, y});
            }
        }
        paths.push_back(std::move(drawn));
    }
    return paths;
}

std::vector<std::string> svg_texts(const std::string& svg) {
    std::vector<std::string> texts;
    for (std::size_t at = svg.find("<text "); at != std::string::npos; at = svg.find("<text ", at + 1)) {
        const std::size_t from = svg.find('>', at) + 1;
        // Character entities stay as the file writes them.
        texts.push_back(svg.substr(from, svg.find("</text>", from) - from));
    }
    return texts;
}

std::vector<std::vector<DrawnPath>> pdf_paths(const std::string& pdf, double unit_pt, double page_height) {
    std::vector<std::vector<DrawnPath>> pages;
    for (std::size_t at = pdf.find("stream"); at != std::string::npos; at = pdf.find("stream", at + 6)) {
        // The search also hits the tail of each "endstream", which opens nothing.
        if (at >= 3 && pdf.compare(at - 3, 3, "end") == 0) continue;
        // The nearest "<<" before the keyword is taken as the start of the stream's dictionary,
        // whose keys decide below whether this is a page.
        const std::size_t dictionary = pdf.rfind("<<", at);
        const std::string head = pdf.substr(dictionary, at - dictionary);
        std::size_t begin = at + 6;
        // The keyword is followed by CR LF or LF alone; leaving either in would spoil the
        // compressed data.
        if (pdf[begin] == '\r') ++begin;
        if (pdf[begin] == '\n') ++begin;
        const std::size_t end = pdf.find("endstream", begin);
        // A page's content: inflated, and neither a font nor a character map.
        if (head.find("/FlateDecode") == std::string::npos || head.find("/Length1") != std::string::npos ||
            head.find("/Subtype") != std::string::npos || head.find("/Type") != std::string::npos)
            continue;
        const std::string ops = inflated(pdf.substr(begin, end - begin));
        if (ops.empty() || ops.find("begincmap") != std::string::npos) continue;
        std::vector<DrawnPath> page;
        // A fresh Content for each page keeps the matrix, width and saved states of one from
        // reaching the next.
        Content(unit_pt, page_height).run(ops, page);
        pages.push_back(std::move(page));
    }
    return pages;
}

// `status` is the command's exit code, or -1 if the pipe could not be opened or the command did
// not exit normally. The shell reports a command it cannot find as 127. Standard error is not
// captured.
std::string run_tool(const std::string& command, int& status) {
    std::string out;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        status = -1;
        return out;
    }
    std::array<char, 4096> buffer;
    std::size_t n = 0;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) out.append(buffer.data(), n);
    // Called only after reading to the end, so a command with much output is not cut off by a
    // closed pipe.
    const int raw = ::pclose(pipe);
    status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return out;
}
