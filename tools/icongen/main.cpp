// vortane-icongen: writes the game's icon at each given size as DIR/NxN/apps/vortane.png, the
// layout of the hicolor icon theme. Usage: vortane-icongen DIR SIZE...
#include "tools/icongen/Emblem.h"

#include <cairo.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Each size is handled alone: main checks it and calls this method, which makes the folder, paints
// the emblem on a new square surface and saves that as a PNG. The result of the save decides
// success, and a failure ends the program with status 1.
bool writeIcon(const std::filesystem::path& root, int size) {
    const std::string square = std::to_string(size) + "x" + std::to_string(size);
    const std::filesystem::path folder = root / square / "apps";
    std::error_code error;
    // The error code overload does not throw; a folder that could not be made shows up as a failed
    // save below.
    std::filesystem::create_directories(folder, error);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(surface);
    drawEmblem(cr, size);
    cairo_destroy(cr);
    const std::string file = (folder / "vortane.png").string();
    const bool written = cairo_surface_write_to_png(surface, file.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    if (!written) std::fprintf(stderr, "vortane-icongen: cannot write %s\n", file.c_str());
    return written;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: vortane-icongen DIR SIZE...\n");
        return 2;
    }
    for (int i = 2; i < argc; ++i) {
        // A word without leading digits reads as 0, so the range check refuses it.
        const int size = std::atoi(argv[i]);
        if (size < 16 || size > 1024) {
            std::fprintf(stderr, "vortane-icongen: size %s is not between 16 and 1024\n", argv[i]);
            return 2;
        }
        if (!writeIcon(argv[1], size)) return 1;
    }
    return 0;
}
