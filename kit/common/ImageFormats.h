// The individual picture formats behind decodeImage; each refuses what it cannot fully decode.
#pragma once

#include "kit/common/ImageDecoder.h"

bool decodeTga(const uint8_t* data, std::size_t size, DecodedImage& out);
bool isPng(const uint8_t* data, std::size_t size);
bool decodePng(const uint8_t* data, std::size_t size, DecodedImage& out);
// Whether a picture of this size may be allocated at all.
bool imageSizeAllowed(int64_t width, int64_t height);
