// usage: icona FILE.png [PIXELS.h]
// Writes the program's icon as a PNG of its own size and, when asked, as a C++ header of its
// colour indices for the window module, which shows it as the window's icon without drawing it.
// Exit codes: 0 written, 1 the fonts or a file failed, 2 a wrong command line.

#include "icona.h"

#include <fstream>
#include <iostream>
#include <string>

#include "media/png.h"
#include "platform/device.h"
#include "surface/grafica.h"

namespace {

bool write_header(const gfx::Framebuffer& fb, const std::string& path) {
    std::ofstream out(path);
    out << "// Made by icona while the program is built: the icon, " << LATOICONA << " x " << LATOICONA
        << " colour indices, row by row.\n#pragma once\n\n#include <cstdint>\n\nconstexpr int kIconSizePx = "
        << LATOICONA << ";\nconstexpr std::uint8_t kIconPixels[] = {\n";
    for (int y = AREAICONA.y1; y <= AREAICONA.y2; ++y) {
        for (int x = AREAICONA.x1; x <= AREAICONA.x2; ++x) out << int{fb.at(x, y)} << ',';
        out << '\n';
    }
    out << "};\n";
    out.close();
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::cerr << "usage: icona FILE.png [PIXELS.h]\n";
        return 2;
    }
    try {
        DISEGNAICONA();
    } catch (const gfx::Stop&) {
        return 1;
    }
    std::string error;
    if (!gfx::write_png(gfx::screen(), argv[1], error, AREAICONA)) {
        std::cerr << "icona: " << error << '\n';
        return 1;
    }
    if (argc == 3 && !write_header(gfx::screen(), argv[2])) {
        std::cerr << "icona: cannot write " << argv[2] << '\n';
        return 1;
    }
    return 0;
}
