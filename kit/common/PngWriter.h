// Writes RGBA pixels as a PNG file, for the kit's frame captures and the data generator.
#pragma once

#include <cstdint>

namespace KitPng {

// rgba holds height rows of width * 4 bytes each. False when the file could not be written whole.
bool write(const char* path, const uint8_t* rgba, int width, int height);

} // namespace KitPng
