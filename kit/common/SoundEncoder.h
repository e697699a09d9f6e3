// Writing sounds the game's decoders read back: 16-bit PCM wave files and Ogg Vorbis (through
// libvorbisenc). For tools and tests that make their own sounds.
#pragma once

#include "kit/common/SoundDecoder.h"

#include <cstdint>
#include <vector>

std::vector<uint8_t> encodeWave(const DecodedSound& sound);
// quality -0.1..1 as libvorbisenc takes it; empty when the encoder refuses the layout. Every 1024
// frames end a page, so a stream cut anywhere keeps all but its last few pages.
std::vector<uint8_t> encodeOgg(const DecodedSound& sound, float quality);

struct OggLayout {
    const char* encoderTag = ""; // written as the ENCODER comment when not empty
    bool pagePerPiece = false;   // end a page every 1024 frames instead of when it is full
};
// The same from interleaved samples in [-1, 1], channels to a frame. The stream serial is fixed, so the
// same samples always give the same bytes.
std::vector<uint8_t> encodeOgg(const std::vector<float>& samples, int channels, int rate, float quality,
                               const OggLayout& layout = {});
