// Reading sound files whole and choosing their decoder by name, shared by both kit backends.
#include "kit/common/SoundDecoder.h"

#include "kit/common/FileBytes.h"

#include <cstring>

namespace {
// Far beyond any effect or track of the game, and small enough to hold without a thought.
constexpr std::size_t largestSoundFile = 64L * 1024 * 1024;
} // namespace

bool readSoundFile(const char* path, std::vector<uint8_t>& bytes) {
    return readFileBytes(path, largestSoundFile, bytes) && !bytes.empty();
}

bool loadSoundFile(const char* path, DecodedSound& out) {
    out = DecodedSound();
    std::vector<uint8_t> bytes;
    if (!readSoundFile(path, bytes)) return false;
    if (std::strstr(path, ".ogg") != nullptr) return decodeOgg(bytes.data(), bytes.size(), out);
    return decodeWave(bytes.data(), bytes.size(), out);
}
