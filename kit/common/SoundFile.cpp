// Reading sound files whole and choosing their decoder by name, shared by both kit backends.
#include "kit/SoundDecoder.h"

#include <cstdio>
#include <cstring>

namespace {
// Far beyond any effect or track of the game, and small enough to hold without a thought.
constexpr long largestSoundFile = 64L * 1024 * 1024;
} // namespace

bool readSoundFile(const char* path, std::vector<uint8_t>& bytes) {
    bytes.clear();
    if (path == nullptr || *path == '\0') return false;
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr) return false;
    long size = -1;
    if (std::fseek(file, 0, SEEK_END) == 0) size = std::ftell(file);
    bool ok = size > 0 && size <= largestSoundFile && std::fseek(file, 0, SEEK_SET) == 0;
    if (ok) {
        bytes.resize(static_cast<std::size_t>(size));
        ok = std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
    }
    std::fclose(file);
    if (!ok) bytes.clear();
    return ok;
}

bool loadSoundFile(const char* path, DecodedSound& out) {
    out = DecodedSound();
    std::vector<uint8_t> bytes;
    if (!readSoundFile(path, bytes)) return false;
    if (std::strstr(path, ".ogg") != nullptr) return decodeOgg(bytes.data(), bytes.size(), out);
    return decodeWave(bytes.data(), bytes.size(), out);
}
