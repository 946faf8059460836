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
    if (update != nullptr && std::string(update) == "1") {
        if (!gfx::write_png(fb, reference, error)) return error;
        return {};
    }
    if (!std::filesystem::exists(reference)) {
        if (!gfx::write_png(fb, reference, error)) return error;
        return "no reference " + reference + " yet: written as a candidate; look at it before committing it";
    }
    gfx::Framebuffer want;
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
    std::filesystem::remove(actual);
    return {};
}

std::vector<GoldenScreen> golden_screens() {
    const std::string path = (std::filesystem::path(CURVISCA_TEST_DATA) / "golden" / "screens.txt").string();
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::vector<GoldenScreen> screens;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.empty() || line[0] == '#') continue;
        const std::size_t first = line.find('|');
        const std::size_t second = first == std::string::npos ? first : line.find('|', first + 1);
        const std::size_t third = second == std::string::npos ? second : line.find('|', second + 1);
        if (second == std::string::npos ||
            (third != std::string::npos && line.find('|', third + 1) != std::string::npos) || first == 0) {
            throw std::runtime_error(path + ":" + std::to_string(number) + ": not NAME|KEYS|README[|OPTIONS]");
        }
        GoldenScreen screen{line.substr(0, first),
                            line.substr(first + 1, second - first - 1),
                            line.substr(second + 1, third == std::string::npos ? third : third - second - 1),
                            {}};
        if (third != std::string::npos) {
            std::istringstream options(line.substr(third + 1));
            for (std::string option; options >> option;) screen.options.push_back(option);
        }
        screens.push_back(screen);
    }
    return screens;
}

void PrintTo(const GoldenScreen& screen, std::ostream* out) {
    *out << screen.name << " (keys '" << screen.keys << "'";
    for (const std::string& option : screen.options) *out << " " << option;
    *out << ")";
}
