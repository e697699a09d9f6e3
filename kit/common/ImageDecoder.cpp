// Chooses the decoder by content and reads picture files whole, within the size limits.
#include "kit/common/ImageDecoder.h"

#include "kit/common/FileBytes.h"
#include "kit/common/ImageFormats.h"

// loadImageFile hands the file's bytes to decodeImage, which tries whatever is not PNG as TGA;
// both reset the output first, so a failure leaves no earlier picture behind.
bool imageSizeAllowed(int64_t width, int64_t height) {
    // Each side is tested before the product, so the multiplication never sees one above maxSide.
    return width > 0 && height > 0 && width <= ImageLimits::maxSide && height <= ImageLimits::maxSide &&
           width * height <= ImageLimits::maxPixels;
}

bool decodeImage(const uint8_t* data, std::size_t size, DecodedImage& out) {
    out = DecodedImage{};
    if (data == nullptr || size == 0) return false;
    const bool ok = isPng(data, size) ? decodePng(data, size, out) : decodeTga(data, size, out);
    // A decoder may fail after filling part of the picture.
    if (!ok) out = DecodedImage{};
    return ok;
}

bool loadImageFile(const char* path, DecodedImage& out) {
    out = DecodedImage{};
    std::vector<uint8_t> bytes;
    if (!readFileBytes(path, ImageLimits::maxFileBytes, bytes)) return false;
    return decodeImage(bytes.data(), bytes.size(), out);
}

void applyKeyColour(DecodedImage& image, uint8_t r, uint8_t g, uint8_t b) {
    for (std::size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
        uint8_t* p = &image.rgba[i];
        // Alpha plays no part in the match: with key 255, 0, 255 a half-transparent pixel of that
        // colour also becomes four zeros.
        if (p[0] == r && p[1] == g && p[2] == b) p[0] = p[1] = p[2] = p[3] = 0;
    }
}
