// libpng's row writer with its default settings and no extra chunks, so the same pixels always give
// the same bytes: the generator's pictures depend on that.
#include "kit/common/PngWriter.h"

#include <png.h>

#include <cstdio>

namespace {

// libpng reports a failure by jumping back to the setjmp; nothing here owns anything a jump
// would skip.
bool writeRows(png_structp png, png_infop info, FILE* file, const uint8_t* rgba, int width, int height) {
    if (setjmp(png_jmpbuf(png)) != 0) return false;
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y)
        png_write_row(png, rgba + static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 4);
    png_write_end(png, nullptr);
    return true;
}

} // namespace

bool KitPng::write(const char* path, const uint8_t* rgba, int width, int height) {
    if (path == nullptr || rgba == nullptr || width <= 0 || height <= 0) return false;
    FILE* file = std::fopen(path, "wb");
    if (file == nullptr) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    const bool ok = png != nullptr && info != nullptr && writeRows(png, info, file, rgba, width, height);
    png_destroy_write_struct(&png, &info);
    return std::fclose(file) == 0 && ok;
}
