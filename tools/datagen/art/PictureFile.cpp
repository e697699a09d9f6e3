// TGA and PNG output of straight-alpha pictures, byte for byte the same on every run; PNG through the kit.
#include "PictureFile.h"

#include "kit/common/PngWriter.h"

#include <fstream>

// If the file cannot be opened the stream is already in a failed state, the writes do nothing and
// the result is false.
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
    // Sizes are stored low byte first in two bytes each: a width of 544 becomes 32 and 2. A side
    // can therefore be at most 65535.
    out.write(reinterpret_cast<const char*>(header), sizeof header);
    std::vector<uint8_t> bgra(picture.rgba.size());
    // TGA keeps its pixels as blue, green, red, alpha, so red and blue swap places in a copy. The
    // rows keep their order because the header declares a top-left origin.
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
    // The pixels go out in their stored red, green, blue, alpha order, with no swap as for TGA.
    return KitPng::write(path.c_str(), picture.rgba.data(), picture.width, picture.height);
}
