// libpng's simplified writing interface: no setjmp, and every failure comes back as a result.
#include "kit/common/PngWriter.h"

#include <png.h>

#include <cstring>

bool KitPng::write(const char* path, const uint8_t* rgba, int width, int height) {
    if (path == nullptr || rgba == nullptr || width <= 0 || height <= 0) return false;
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    const int written = png_image_write_to_file(&image, path, 0, rgba, width * 4, nullptr);
    png_image_free(&image);
    return written != 0;
}
