// usage: curvisca_make_icon DIR [PIXELS.h]
// Writes the program's icon into DIR as the hicolor theme lays it out: SIZExSIZE/apps/curvisca.png
// for each size, each drawn by the plotter at that size, and scalable/apps/curvisca.svg through
// the plotter's points; and, when asked, the largest as a C++ header of its colour indices for the
// window module, which shows it as the window's icon without drawing it.
// Exit codes: 0 written, 1 the fonts or a file failed, 2 a wrong command line.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <system_error>

#include "icon.h"
#include "icon_svg.h"
#include "media/png.h"
#include "platform/device.h"
#include "surface/grafica.h"

namespace {

constexpr const char* kIconName = "curvisca";

// Makes DIR/SUB and returns the path of the icon file in it, or "" after one line on stderr.
std::string icon_path(const std::filesystem::path& dir, const std::string& sub, const std::string& extension) {
    const std::filesystem::path folder = dir / sub / "apps";
    std::error_code failure;
    std::filesystem::create_directories(folder, failure);
    if (failure) {
        std::cerr << "icona: cannot make " << folder.string() << ": " << failure.message() << '\n';
        return "";
    }
    return (folder / (kIconName + extension)).string();
}

bool write_header(const gfx::Framebuffer& fb, const std::string& path) {
    std::ofstream out(path);
    out << "// Made by icona while the program is built: the icon, " << kIconSidePx << " x " << kIconSidePx
        << " colour indices, row by row.\n#pragma once\n\n#include <cstdint>\n\nconstexpr int kIconSizePx = "
        << kIconSidePx << ";\nconstexpr std::uint8_t kIconPixels[] = {\n";
    for (int y = kIconArea.y1; y <= kIconArea.y2; ++y) {
        for (int x = kIconArea.x1; x <= kIconArea.x2; ++x) out << int{fb.at(x, y)} << ',';
        out << '\n';
    }
    out << "};\n";
    out.close();
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::cerr << "usage: icona DIR [PIXELS.h]\n";
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::string error;
    for (const IconSize size : kIconSizes) {
        try {
            draw_icon(size);
        } catch (const gfx::Stop&) {
            return 1;
        }
        const std::string side = std::to_string(size.side_px);
        const std::string path = icon_path(dir, side + "x" + side, ".png");
        if (path.empty()) return 1;
        if (!gfx::write_png(gfx::screen(), path, error, icon_area(size))) {
            std::cerr << "curvisca_make_icon: " << error << '\n';
            return 1;
        }
    }
    const std::string path = icon_path(dir, "scalable", ".svg");
    if (path.empty()) return 1;
    if (!write_icon_svg(kIconSizes.back(), path, error)) {
        std::cerr << "curvisca_make_icon: " << error << '\n';
        return 1;
    }
    if (argc == 3 && !write_header(gfx::screen(), argv[2])) {
        std::cerr << "icona: cannot write " << argv[2] << '\n';
        return 1;
    }
    return 0;
}
