// TGA and PNG output of straight-alpha pictures, byte for byte the same on every run.
#include "PictureFile.h"

#include <png.h>

#include <cstdio>
#include <fstream>

// Writes 8-bit RGBA pictures to disk as TGA or PNG and returns false when a failure is noticed.
// Both functions expect tightly packed rows, top row first. The TGA one builds its header and a
// reordered copy of the pixels by hand, while the PNG one passes the rows unchanged to libpng.
bool writeTga(const std::string& path, const Picture& picture) {
    std::ofstream out(path, std::ios::binary);
    // Uncompressed true colour, 32 bits, 8 alpha bits, origin at the top-left.
    const uint8_t header[18] = {0,
                                0,
                                2,
                                0,
                                0,
                                0,
                                0,
                                0,
                                0,
                                0,
                                0,
                                0,
                                static_cast<uint8_t>(picture.width & 255),
                                static_cast<uint8_t>(picture.width >> 8),
                                static_cast<uint8_t>(picture.height & 255),
                                static_cast<uint8_t>(picture.height >> 8),
                                32,
                                0x28};
    // Each dimension takes two bytes, low byte first: a width of 400 is stored as 144, 1. Neither
    // side may exceed 65535.
    out.write(reinterpret_cast<const char*>(header), sizeof header);
    std::vector<uint8_t> bgra(picture.rgba.size());
    // TGA stores blue first, so red and blue change places while green and alpha stay.
    for (size_t i = 0; i < bgra.size(); i += 4) {
        bgra[i] = picture.rgba[i + 2];
        bgra[i + 1] = picture.rgba[i + 1];
        bgra[i + 2] = picture.rgba[i];
        bgra[i + 3] = picture.rgba[i + 3];
    }
    out.write(reinterpret_cast<const char*>(bgra.data()), static_cast<std::streamsize>(bgra.size()));
    return static_cast<bool>(out);
}

bool writePng(const std::string& path, const Picture& picture) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // The order matters, as png_jmpbuf needs a valid png. A libpng error jumps back here with a
    // non-zero value, which makes ok false and skips the writing.
    bool ok = png && info && setjmp(png_jmpbuf(png)) == 0;
    if (ok) {
        png_init_io(png, file);
        png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width),
                     static_cast<png_uint_32>(picture.height), 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        // Row y starts at byte y * width * 4, so in a picture 400 wide row 2 starts at 3200.
        for (int y = 0; y < picture.height; ++y)
            png_write_row(png, picture.rgba.data() + static_cast<size_t>(y) * picture.width * 4);
        png_write_end(png, nullptr);
    }
    // Reached on success and failure alike, so the libpng structures are released either way.
    png_destroy_write_struct(&png, &info);
    return std::fclose(file) == 0 && ok;
}
