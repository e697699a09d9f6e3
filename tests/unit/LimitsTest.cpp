// Absurd sizes in file headers: each is refused or bounded by the bytes actually present before
// anything large is allocated. The sanitizer's allocation hooks measure the largest single
// allocation each decode makes (without a sanitizer there is nothing to measure it with).
#include "base/HighScoreFile.h"
#include "game/PhraseFile.h"
#include "kit/common/FontFace.h"
#include "kit/common/ImageDecoder.h"
#include "kit/common/SoundDecoder.h"
#include "kit/common/SoundEncoder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, std::size_t),
                                                         void (*)(const volatile void*))
    __attribute__((weak));

namespace {

using Bytes = std::vector<uint8_t>;

std::atomic<bool> measuring{false};
std::atomic<std::size_t> largestAllocation{0};

void onMalloc(const volatile void*, std::size_t size) {
    if (measuring && size > largestAllocation) largestAllocation = size;
}
void onFree(const volatile void*) {}

bool hooksInstalled() {
    static const bool installed = __sanitizer_install_malloc_and_free_hooks != nullptr &&
                                  __sanitizer_install_malloc_and_free_hooks(onMalloc, onFree) != 0;
    return installed;
}

// The largest single allocation made while work runs.
std::size_t largestDuring(const std::function<void()>& work) {
    largestAllocation = 0;
    measuring = true;
    work();
    measuring = false;
    return largestAllocation;
}

void put16(Bytes& b, uint32_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
void put32(Bytes& b, uint32_t v) {
    put16(b, v & 0xffff);
    put16(b, v >> 16);
}
void putBig32(Bytes& b, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        b.push_back(static_cast<uint8_t>(v >> shift));
}
Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
Bytes text(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

Bytes tga(int type, int width, int height, int depth, int mapLength = 0, int mapBits = 0) {
    Bytes b = {0, static_cast<uint8_t>(mapLength > 0 ? 1 : 0), static_cast<uint8_t>(type)};
    put16(b, 0);
    put16(b, static_cast<uint32_t>(mapLength));
    b.push_back(static_cast<uint8_t>(mapBits));
    put32(b, 0);
    put16(b, static_cast<uint32_t>(width));
    put16(b, static_cast<uint32_t>(height));
    b.push_back(static_cast<uint8_t>(depth));
    b.push_back(0x20);
    return b;
}

uint32_t crc32Of(const Bytes& bytes) {
    uint32_t crc = 0xffffffffu;
    for (uint8_t byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

Bytes pngChunk(const char* type, const Bytes& data) {
    Bytes b;
    putBig32(b, static_cast<uint32_t>(data.size()));
    const Bytes body = text(type) + data;
    b = b + body;
    putBig32(b, crc32Of(body));
    return b;
}
// An RGBA PNG that declares the size but holds only 64 zero bytes of rows, as one stored deflate
// block (its Adler-32 of zeros is just the length in the upper half); the side chunks come
// between the header and the rows.
Bytes png(uint32_t width, uint32_t height, const Bytes& sideChunks = {}) {
    Bytes header;
    putBig32(header, width);
    putBig32(header, height);
    header = header + Bytes{8, 6, 0, 0, 0};
    constexpr uint16_t rowBytes = 64;
    Bytes deflated = {0x78, 0x01, 0x01};
    put16(deflated, rowBytes);
    put16(deflated, static_cast<uint16_t>(~rowBytes));
    deflated = deflated + Bytes(rowBytes, 0);
    putBig32(deflated, (uint32_t{rowBytes} << 16) | 1u);
    return Bytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'} + pngChunk("IHDR", header) + sideChunks +
           pngChunk("IDAT", deflated) + pngChunk("IEND", {});
}

// A RIFF wave around the given chunks; fields is the fmt chunk's content.
Bytes fmtFields(uint16_t channels, uint32_t rate, uint16_t blockAlign, uint16_t bits) {
    Bytes b;
    put16(b, 1);
    put16(b, channels);
    put32(b, rate);
    put32(b, rate * blockAlign);
    put16(b, blockAlign);
    put16(b, bits);
    return b;
}
Bytes chunk(const char* id, const Bytes& content, uint32_t declared) {
    Bytes b = text(id);
    put32(b, declared);
    b = b + content;
    if (content.size() % 2 == 1 && declared == content.size()) b.push_back(0);
    return b;
}
Bytes chunk(const char* id, const Bytes& content) {
    return chunk(id, content, static_cast<uint32_t>(content.size()));
}
Bytes wave(const Bytes& chunks) {
    Bytes b = text("RIFF");
    put32(b, static_cast<uint32_t>(chunks.size() + 4));
    return b + text("WAVE") + chunks;
}
const Bytes monoFmt = fmtFields(1, 22050, 2, 16);

// An sfnt directory whose one table claims two gigabytes.
Bytes hugeTableFont() {
    Bytes b;
    putBig32(b, 0x00010000);
    b = b + Bytes{0, 1, 0, 16, 0, 0, 0, 0};
    b = b + text("glyf");
    putBig32(b, 0);
    putBig32(b, 28);
    putBig32(b, 0x7fffffff);
    return b + Bytes(64, 0);
}

Bytes fixture(const char* name) {
    std::ifstream in(std::string(VORTANE_SOURCE_DIR) + "/tests/fuzz/regressions/" + name, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Fifteen pixels in one row, with the chunks a paint program adds: none of them is needed.
Bytes pngWithSideChunks() {
    Bytes gamma;
    putBig32(gamma, 45455);
    return png(15, 1,
               pngChunk("tEXt", text(std::string("Comment\0made here", 17))) +
                   pngChunk("tIME", Bytes{7, 232, 1, 2, 3, 4, 5}) + pngChunk("gAMA", gamma));
}

bool decodesPicture(const Bytes& b) {
    DecodedImage image;
    return decodeImage(b.data(), b.size(), image);
}
// True when it decodes; the samples never outnumber the bytes.
bool decodesWave(const Bytes& b, std::size_t* samples = nullptr) {
    DecodedSound sound;
    const bool ok = decodeWave(b.data(), b.size(), sound);
    EXPECT_LE(sound.samples.size(), b.size());
    if (samples != nullptr) *samples = sound.samples.size();
    return ok;
}

struct Case {
    const char* what;
    std::function<bool()> decodes;
    bool expected;
};

} // namespace

TEST(Limits, AbsurdHeadersAreRefusedOrBoundedBeforeAnythingLargeIsAllocated) {
    if (!hooksInstalled()) GTEST_SKIP() << "allocations are measured only under a sanitizer";
    constexpr std::size_t smallAllocation = 256 * 1024; // libpng's and zlib's own state fit well within
    const Bytes twoHundred(200 - 44, 7);
    std::size_t oddSamples = 0;
    const Bytes megabyteOfDigits(1 << 20, static_cast<uint8_t>(~'7'));
    const Bytes hugeTextChunk = fixture("image/text-chunk-claims-2gb.png");
    ASSERT_EQ(hugeTextChunk.size(), 141u);
    const std::vector<Case> cases = {
        {"PNG of 100,000 x 100,000 pixels", [] { return decodesPicture(png(100000, 100000)); }, false},
        {"PNG of 8192 x 2048 in 120 bytes", [] { return decodesPicture(png(8192, 2048)); }, false},
        {"PNG of 141 bytes whose text chunk claims 2 GB", [&] { return decodesPicture(hugeTextChunk); },
         false},
        {"PNG with a text chunk, a time and a gamma", [] { return decodesPicture(pngWithSideChunks()); },
         true},
        {"TGA of 65535 x 65535", [] { return decodesPicture(tga(2, 65535, 65535, 32) + Bytes(64, 1)); },
         false},
        {"run-length TGA of 4000 x 4000 in 4 KB",
         [] { return decodesPicture(tga(10, 4000, 4000, 32) + Bytes(4096, 0xff)); }, false},
        {"run-length packet past the last pixel",
         [] {
             return decodesPicture(tga(10, 2, 1, 24) + Bytes{0x82, 1, 2, 3});
         },
         false},
        {"colour-map index past the map",
         [] {
             return decodesPicture(tga(1, 2, 1, 8, 2, 24) + Bytes(6, 0) + Bytes{1, 2});
         },
         false},
        {"colour map of 65535 entries in 40 bytes",
         [] { return decodesPicture(tga(1, 2, 1, 8, 65535, 32) + Bytes(22, 0)); }, false},
        {"wave data chunk of 4 GB in 200 bytes",
         [&] { return decodesWave(wave(chunk("fmt ", monoFmt) + chunk("data", twoHundred, 0xffffffffu))); },
         true},
        {"wave with zero channels",
         [] {
             return decodesWave(wave(chunk("fmt ", fmtFields(0, 22050, 2, 16)) + chunk("data", Bytes(8, 1))));
         },
         false},
        {"wave with zero rate",
         [] { return decodesWave(wave(chunk("fmt ", fmtFields(1, 0, 2, 16)) + chunk("data", Bytes(8, 1)))); },
         false},
        {"wave with zero block size",
         [] {
             return decodesWave(wave(chunk("fmt ", fmtFields(1, 22050, 0, 16)) + chunk("data", Bytes(8, 1))));
         },
         false},
        {"fmt chunk shorter than its fields",
         [] {
             return decodesWave(wave(chunk("fmt ", Bytes(monoFmt.begin(), monoFmt.begin() + 12)) +
                                     chunk("data", Bytes(8, 1))));
         },
         false},
        {"fmt chunk declared as 4 GB", [] { return decodesWave(wave(chunk("fmt ", monoFmt, 0xfffffff0u))); },
         false},
        {"odd-sized chunk before the data",
         [&] {
             return decodesWave(
                 wave(chunk("fmt ", monoFmt) + chunk("junk", Bytes(3, 9)) + chunk("data", Bytes(4, 1))),
                 &oddSamples);
         },
         true},
        {"font table of 2 GB",
         [] {
             const Bytes font = hugeTableFont();
             return FontFace::fromBytes(font.data(), font.size()) != nullptr;
         },
         false},
        {"high-score file of 1 MB",
         [&] { return decodeHighScore(megabyteOfDigits.data(), megabyteOfDigits.size()).score != 20; },
         false},
    };
    for (const Case& c : cases) {
        bool decoded = false;
        const std::size_t largest = largestDuring([&] { decoded = c.decodes(); });
        EXPECT_EQ(decoded, c.expected) << c.what;
        EXPECT_LT(largest, smallAllocation) << c.what;
    }
    EXPECT_EQ(oddSamples, 2u) << "the chunk after the odd one is found past its pad byte";
}

// A phrase file of one endless line is cut into phrases of at most a line's length, never more
// of them than can be shown, and never one allocation the size of the file.
TEST(Limits, EndlessPhraseLineIsCutIntoBoundedPhrases) {
    const bool measured = hooksInstalled();
    std::string endless(4 << 20, 'x');
    std::FILE* file = fmemopen(endless.data(), endless.size(), "rb");
    ASSERT_NE(file, nullptr);
    std::vector<std::string> phrases;
    const std::size_t largest = largestDuring([&] { phrases = readPhrases(file); });
    std::fclose(file);
    ASSERT_EQ(phrases.size(), MAX_PHRASES);
    for (const std::string& phrase : phrases)
        ASSERT_EQ(phrase.size(), PHRASE_LINE_LENGTH);
    if (measured) {
        EXPECT_LT(largest, std::size_t{4} << 20);
    }
}

// An Ogg file of silence is under a hundredth of what it decodes to, and a small one can hold
// hours; an effect is cut at a minute of 48 kHz stereo, so it cannot make the game hold gigabytes.
TEST(Limits, OggEffectIsCutAtAMinuteOfSamples) {
    DecodedSound silence;
    silence.rate = 48000;
    silence.channels = 2;
    silence.samples.assign(SoundLimits::mostEffectSamples + 48000 * 2, 0);
    const std::vector<uint8_t> file = encodeOgg(silence, 0.0f);
    ASSERT_FALSE(file.empty());
    EXPECT_LT(file.size() * 100, silence.samples.size() * sizeof(int16_t));
    DecodedSound decoded;
    ASSERT_TRUE(decodeOgg(file.data(), file.size(), decoded));
    EXPECT_EQ(decoded.samples.size(), SoundLimits::mostEffectSamples);
}
