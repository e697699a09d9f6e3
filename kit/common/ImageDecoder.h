// Picture decoding shared by both kit backends (TGA and PNG to straight-alpha RGBA). These are
// also the entry points a fuzzer drives: any bytes in, a picture or a clean refusal out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Row-major RGBA, 4 bytes a pixel, top row first.
struct DecodedImage {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
};

namespace ImageLimits {
// Larger pictures are refused before anything is allocated: no picture of the game comes near
// them, and every renderer we target takes textures of this size.
constexpr int maxSide = 8192;
constexpr int64_t maxPixels = 16 * 1024 * 1024;
// Picture files larger than this are not read at all.
constexpr std::size_t maxFileBytes = 256u * 1024u * 1024u;
} // namespace ImageLimits

// TGA (uncompressed or run-length, true-colour, grey or colour-mapped, either origin) or PNG,
// told apart by content. False leaves out empty.
bool decodeImage(const uint8_t* data, std::size_t size, DecodedImage& out);
bool loadImageFile(const char* path, DecodedImage& out);

// Pixels of exactly this colour become fully transparent (and black, so smoothing does not
// bleed the key colour into the edges).
void applyKeyColour(DecodedImage& image, uint8_t r, uint8_t g, uint8_t b);
