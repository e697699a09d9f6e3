// Writing sounds the game's decoders read back: 16-bit PCM wave files and Ogg Vorbis (through
// libvorbisenc). For tools and tests that make their own sounds.
#pragma once

#include "kit/common/SoundDecoder.h"

#include <cstdint>
#include <vector>

std::vector<uint8_t> encodeWave(const DecodedSound& sound);
// quality -0.1..1 as libvorbisenc takes it; empty when the encoder refuses the layout.
std::vector<uint8_t> encodeOgg(const DecodedSound& sound, float quality);
