// RIFF wave reader: walks the chunks within the bytes actually present, takes the "fmt " and
// "data" chunks in either order, and turns 8- or 16-bit PCM into signed 16-bit samples.
#include "kit/common/SoundDecoder.h"

#include <cstring>

namespace {

constexpr std::size_t riffHeaderSize = 12;
constexpr std::size_t chunkHeaderSize = 8;
constexpr std::size_t pcmFormatSize = 16;
constexpr std::size_t extensibleFormatSize = 40;
constexpr uint16_t formatPcm = 1;
constexpr uint16_t formatExtensible = 0xFFFE;
constexpr int lowestRate = 1000;
constexpr int highestRate = 384000;

uint16_t read16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
uint32_t read32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

struct WaveFormat {
    int channels = 0;
    int rate = 0;
    int bits = 0;
    std::size_t blockAlign = 0;
};

// Only plain PCM, mono or stereo, 8 or 16 bits, with a block that holds one whole frame.
bool readFormat(const uint8_t* chunk, std::size_t size, WaveFormat& format) {
    if (size < pcmFormatSize) return false;
    uint16_t tag = read16(chunk);
    if (tag == formatExtensible && size >= extensibleFormatSize) tag = read16(chunk + 24);
    format.channels = read16(chunk + 2);
    const uint32_t rate = read32(chunk + 4);
    format.blockAlign = read16(chunk + 12);
    format.bits = read16(chunk + 14);
    if (tag != formatPcm || (format.channels != 1 && format.channels != 2)) return false;
    if (rate < lowestRate || rate > highestRate) return false;
    format.rate = static_cast<int>(rate);
    if (format.bits != 8 && format.bits != 16) return false;
    return format.blockAlign >= static_cast<std::size_t>(format.channels * format.bits / 8);
}

void convertFrames(const uint8_t* data, std::size_t frames, const WaveFormat& format, DecodedSound& out) {
    const std::size_t bytesPerSample = static_cast<std::size_t>(format.bits / 8);
    out.samples.resize(frames * static_cast<std::size_t>(format.channels));
    int16_t* target = out.samples.data();
    for (std::size_t frame = 0; frame < frames; ++frame) {
        const uint8_t* sample = data + frame * format.blockAlign;
        for (int c = 0; c < format.channels; ++c, sample += bytesPerSample)
            *target++ = bytesPerSample == 1 ? static_cast<int16_t>((sample[0] - 128) * 256)
                                            : static_cast<int16_t>(read16(sample));
    }
}

} // namespace

bool decodeWave(const uint8_t* bytes, std::size_t size, DecodedSound& out) {
    out = DecodedSound();
    if (bytes == nullptr || size < riffHeaderSize) return false;
    if (std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0) return false;
    WaveFormat format;
    bool haveFormat = false;
    const uint8_t* data = nullptr;
    std::size_t dataSize = 0;
    std::size_t at = riffHeaderSize;
    while (size - at >= chunkHeaderSize) {
        const uint8_t* chunk = bytes + at;
        const std::size_t remaining = size - at - chunkHeaderSize;
        const std::size_t declared = read32(chunk + 4);
        // A chunk that claims more than the file holds is cut to what is there.
        const std::size_t chunkSize = declared < remaining ? declared : remaining;
        if (std::memcmp(chunk, "fmt ", 4) == 0 && !haveFormat) {
            if (!readFormat(chunk + chunkHeaderSize, chunkSize, format)) return false;
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0 && data == nullptr) {
            data = chunk + chunkHeaderSize;
            dataSize = chunkSize;
        }
        if (declared >= remaining) break;
        // Chunks are padded to even sizes; a pad byte missing at the very end is no harm.
        at += chunkHeaderSize + chunkSize + (chunkSize & 1);
        if (at > size) break;
    }
    if (!haveFormat || data == nullptr) return false;
    const std::size_t frames = dataSize / format.blockAlign;
    if (frames == 0) return false;
    out.rate = format.rate;
    out.channels = format.channels;
    convertFrames(data, frames, format, out);
    return true;
}
