/*
 * Holds screens against stored reference pictures and reads the table that says which screens
 * exist. golden_screens turns each table line into a GoldenScreen, whose args() gives the command
 * line that produces the screen; compare_with_golden then judges the result by name. Both find
 * their files in the golden folder under CURVISCA_TEST_DATA.
 */
#include "support/golden.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "media/png.h"
#include "support/png_reader.h"

std::string compare_with_golden(const gfx::Framebuffer& fb, const std::string& name) {
    const std::filesystem::path dir = std::filesystem::path(CURVISCA_TEST_DATA) / "golden";
    const std::string reference = (dir / (name + ".png")).string();
    const std::string actual = (dir / (name + "-ACTUAL.png")).string();
    std::string error;
    std::filesystem::create_directories(dir);
    const char* update = std::getenv("CURVISCA_UPDATE_GOLDEN");
    // Only the exact value "1" rewrites references; any other value compares as usual.
    if (update != nullptr && std::string(update) == "1") {
        if (!gfx::write_png(fb, reference, error)) return error;
        return {};
    }
    // This comes after the update branch, so an update can create new references without failing
    // the test.
    if (!std::filesystem::exists(reference)) {
        if (!gfx::write_png(fb, reference, error)) return error;
        return "no reference " + reference + " yet: written as a candidate; look at it before committing it";
    }
    gfx::Framebuffer want;
    // A reference that cannot be read, has another size or uses a colour outside the palette fails
    // with the reader's message.
    if (!read_screen_png(reference, want, error)) return error;
    for (int y = 0; y < gfx::kHeightPx; ++y) {
        for (int x = 0; x < gfx::kWidthPx; ++x) {
            const int expected = want.at(x, y);
            if (fb.at(x, y) != expected) {
                gfx::write_png(fb, actual, error);
                return "screen differs from " + reference + " first at (" + std::to_string(x) + ", " +
                       std::to_string(y) + "): colour " + std::to_string(fb.at(x, y)) + " instead of " +
                       std::to_string(expected) + "; the screen is in " + actual;
            }
        }
    }
    // A match clears the picture left by an earlier failing run; having none to remove is not an
    // error.
    std::filesystem::remove(actual);
    return {};
}

std::vector<GoldenScreen> golden_screens() {
    const std::string path = (std::filesystem::path(CURVISCA_TEST_DATA) / "golden" / "screens.txt").string();
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::vector<GoldenScreen> screens;
    std::string line;
    // The count includes blank and comment lines, so the number in an error is the line's place in
    // the file.
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> fields;
        // Empty fields are kept: "a|b||c" gives "a", "b", "" and "c", and a bar at the end adds
        // one more empty field.
        for (std::size_t from = 0;;) {
            const std::size_t bar = line.find('|', from);
            fields.push_back(line.substr(from, bar == std::string::npos ? std::string::npos : bar - from));
            if (bar == std::string::npos) break;
            from = bar + 1;
        }
        if (fields.size() < 3 || fields.size() > 5 || fields[0].empty()) {
            throw std::runtime_error(
                path + ":" + std::to_string(number) +
                ": not NAME|KEYS|README, NAME|KEYS|README|INPUT or NAME|KEYS|README|INPUT|OPTIONS");
        }
        // Pads the optional INPUT and OPTIONS with empty strings, so that indices 3 and 4 exist
        // for short lines too.
        fields.resize(5);
        GoldenScreen screen{fields[0], fields[1], fields[2], fields[3], {}};
        // Splits at white space, without quoting, so an option cannot contain a space.
        std::istringstream options(fields[4]);
        for (std::string option; options >> option;) screen.options.push_back(option);
        screens.push_back(screen);
    }
    return screens;
}

// With keys "ab", input "r.txt" and option "--quiz" this gives --headless --keys ab --input
// <golden folder>/r.txt --quiz.
std::vector<std::string> GoldenScreen::args() const {
    std::vector<std::string> out{"--headless", "--keys", keys};
    if (!input.empty()) {
        out.push_back("--input");
        out.push_back((std::filesystem::path(CURVISCA_TEST_DATA) / "golden" / input).string());
    }
    out.insert(out.end(), options.begin(), options.end());
    return out;
}

void PrintTo(const GoldenScreen& screen, std::ostream* out) {
    *out << screen.name << " (keys '" << screen.keys << "'";
    for (const std::string& option : screen.options) *out << " " << option;
    *out << ")";
}
