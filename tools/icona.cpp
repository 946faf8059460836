// usage: icona FILE.png
// Writes the program's icon as a PNG of its own size. Exit codes: 0 written, 1 the fonts or
// the file failed, 2 a wrong command line.

#include "icona.h"

#include <iostream>
#include <string>

#include "media/png.h"
#include "platform/device.h"
#include "surface/grafica.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: icona FILE.png\n";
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
    return 0;
}
