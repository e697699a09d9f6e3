// The headless kit: the picture and font loaders on hand-made files (good and broken), the draw
// record, the clock, and file-name resolution.
#include "kit/Kit.h"
#include "kit/common/FontFace.h"
#include "kit/common/ImageDecoder.h"
#include "kit/common/KitPaths.h"
#include "kit/headless/HeadlessKit.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Aggregate in the channel order of the decoded buffer, so a braced list such as {255, 0, 0, 128}
// reads as half-transparent red. Reordering the members would silently change every expected
// colour below.
struct Rgba {
    uint8_t r, g, b, a;
};

// A picture decoded to the wrong size fails here rather than being read outside its pixels.
void expectPixel(const DecodedImage& image, int x, int y, Rgba want) {
    // Widening to size_t before multiplying keeps the byte count from being worked out in a
    // narrower type when a header claims a huge size.
    const bool whole = image.rgba.size() == static_cast<std::size_t>(image.width) * image.height * 4;
    // A failed ASSERT returns only from this helper, which is enough to keep the pointer below
    // from being formed; the calling test goes on to its next pixel.
    ASSERT_TRUE(whole && x >= 0 && y >= 0 && x < image.width && y < image.height)
        << "no pixel " << x << "," << y << " in the " << image.width << " x " << image.height
        << " picture of " << image.rgba.size() << " bytes";
    // Rows lie one after another from the top, four bytes a pixel: in a 2 x 2 picture, (1, 1)
    // starts at byte (1 * 2 + 1) * 4 = 12, the last four of 16.
    const uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
    const Rgba got{p[0], p[1], p[2], p[3]};
    EXPECT_EQ(got.r, want.r) << "at " << x << "," << y;
    EXPECT_EQ(got.g, want.g) << "at " << x << "," << y;
    EXPECT_EQ(got.b, want.b) << "at " << x << "," << y;
    EXPECT_EQ(got.a, want.a) << "at " << x << "," << y;
}

// Builds the 18 header bytes with no identification field, so colour map or pixels follow
// directly. Sizes are little-endian: a map length of 300 becomes 0x2c, 0x01. A map length above
// zero also sets the byte that says a map is present. In the descriptor, 0x20 puts the first row
// at the top, 0x10 stores pixels right to left, and the low four bits count the attribute bits.
Bytes tgaHeader(int type, int width, int height, int depth, int descriptor, int mapLength = 0,
                int mapBits = 0) {
    return Bytes{0,
                 static_cast<uint8_t>(mapLength > 0 ? 1 : 0),
                 static_cast<uint8_t>(type),
                 0,
                 0,
                 static_cast<uint8_t>(mapLength & 0xff),
                 static_cast<uint8_t>(mapLength >> 8),
                 static_cast<uint8_t>(mapBits),
                 0,
                 0,
                 0,
                 0,
                 static_cast<uint8_t>(width & 0xff),
                 static_cast<uint8_t>(width >> 8),
                 static_cast<uint8_t>(height & 0xff),
                 static_cast<uint8_t>(height >> 8),
                 static_cast<uint8_t>(depth),
                 static_cast<uint8_t>(descriptor)};
}

// Takes the left side by value, so a chain such as header + map + pixels keeps extending one
// temporary and leaves named operands untouched.
Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// 2 x 2, 32 bit, top-left origin: red, green / blue, half-transparent white (stored BGRA).
Bytes topDownTga() {
    // The descriptor 0x28 is 0x20 for the top origin plus 8 attribute bits, which is what makes
    // the fourth byte of each pixel its alpha.
    return tgaHeader(2, 2, 2, 32, 0x28) +
           Bytes{0, 0, 255, 255, 0, 255, 0, 255, 255, 0, 0, 255, 255, 255, 255, 128};
}

// Uses EXPECT, since a function returning a value can't use ASSERT. After a failure the picture
// still goes back to the test, where the size checks or expectPixel report it again.
DecodedImage decode(const Bytes& bytes) {
    DecodedImage image;
    EXPECT_TRUE(decodeImage(bytes.data(), bytes.size(), image));
    return image;
}

// --- a PNG writer for the tests: stored (uncompressed) deflate blocks, real CRCs ---

uint32_t crc32(const uint8_t* data, std::size_t size) {
    uint32_t crc = 0xffffffffu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        // The bracket 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise, so
        // the polynomial is mixed in only for a set bit, without a branch.
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// PNG and the zlib trailer want the high byte first: 13, the length of the header chunk, is
// written as 0, 0, 0, 13.
void putU32(Bytes& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(v >> shift));
}

// The length counts the body alone, while the checksum covers the type and the body. That is why
// the two are joined in one buffer first. The type must have at least four characters.
void putChunk(Bytes& out, const char* type, const Bytes& body) {
    putU32(out, static_cast<uint32_t>(body.size()));
    Bytes typed(type, type + 4);
    typed.insert(typed.end(), body.begin(), body.end());
    out.insert(out.end(), typed.begin(), typed.end());
    putU32(out, crc32(typed.data(), typed.size()));
}

// Wraps the bytes as one final stored block between the two-byte zlib header and the checksum. The
// block length has 16 bits, so raw may hold at most 65535 bytes; the largest caller here passes
// 32001. The length is followed by its complement: 9 bytes give 09 00 f6 ff.
Bytes zlibStored(const Bytes& raw) {
    Bytes out{0x78,
              0x01,
              0x01,
              static_cast<uint8_t>(raw.size() & 0xff),
              static_cast<uint8_t>(raw.size() >> 8),
              static_cast<uint8_t>(~raw.size() & 0xff),
              static_cast<uint8_t>((~raw.size() >> 8) & 0xff)};
    out.insert(out.end(), raw.begin(), raw.end());
    // Adler-32: a is one plus the sum of the bytes, b the sum of all the values a takes. For the
    // bytes 1, 2 that gives a = 2 then 4 and b = 2 then 6, so the trailer is 0x00060004.
    uint32_t a = 1, b = 0;
    for (uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    putU32(out, (b << 16) | a);
    return out;
}

// An 8-bit RGBA PNG of the given rows (each row width x 4 bytes), declared as width x height.
Bytes makePng(uint32_t width, uint32_t height, const std::vector<Bytes>& rows) {
    // The rows are never checked against the declared size, which lets the broken-file cases claim
    // more pixels than they carry.
    Bytes out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    Bytes header;
    putU32(header, width);
    putU32(header, height);
    // 8 bits a channel, colour type 6 (RGBA), then the standard compression and filter methods and
    // no interlacing.
    header.insert(header.end(), {8, 6, 0, 0, 0});
    putChunk(out, "IHDR", header);
    Bytes raw;
    for (const Bytes& row : rows) {
        // Each PNG row starts with its filter type; 0 means the bytes are stored as they are, so
        // the tests can give plain pixel values.
        raw.push_back(0);
        raw.insert(raw.end(), row.begin(), row.end());
    }
    putChunk(out, "IDAT", zlibStored(raw));
    putChunk(out, "IEND", {});
    return out;
}

// The second pixel is pure magenta, the colour that the key-colour test turns transparent.
Bytes goodPng() {
    return makePng(2, 1, {{10, 20, 30, 255, 255, 0, 255, 255}});
}

// The process id keeps test programs running side by side from overwriting each other's files.
// Calling this again is harmless, as an existing directory is not an error.
std::filesystem::path scratchDir() {
    const auto dir = std::filesystem::temp_directory_path() / ("kit-headless-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir;
}

// The stream is a temporary, so it is flushed and closed at the end of the statement, before a
// caller can open the returned path.
std::string writeScratch(const std::string& name, const Bytes& bytes) {
    const auto path = scratchDir() / name;
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path.string();
}

// The static string is worked out once and lives until the program ends, so the returned pointer
// stays valid and every test uses the same font file. The staged font is preferred, with a system
// font as the fallback; checks on text must therefore hold for either.
const char* fontPath() {
    static const std::string path = [] {
        const std::string generated =
            std::string(VORTANE_STAGE_DIR) + "/data/gfx/fonts/Adventure Subtitles.ttf";
        if (std::filesystem::exists(generated)) return generated;
        return std::string("/usr/share/fonts/truetype/play/Play-Regular.ttf");
    }();
    return path.c_str();
}

} // namespace

// --- pictures ---

TEST(ImageDecoder, TgaOriginsAndDepths) {
    const DecodedImage top = decode(topDownTga());
    ASSERT_EQ(top.width, 2);
    ASSERT_EQ(top.height, 2);
    expectPixel(top, 0, 0, {255, 0, 0, 255});
    expectPixel(top, 1, 0, {0, 255, 0, 255});
    expectPixel(top, 0, 1, {0, 0, 255, 255});
    expectPixel(top, 1, 1, {255, 255, 255, 128});

    // 24 bit, bottom-left origin (the default) and right-to-left: stored rows come bottom first.
    const DecodedImage flipped =
        decode(tgaHeader(2, 2, 2, 24, 0x10) + Bytes{1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4});
    // With 0x10 set and 0x20 clear, the first stored pixel lands at the bottom right and the last
    // at the top left. There is no alpha in 24 bits, so it must come out as 255.
    expectPixel(flipped, 1, 1, {1, 1, 1, 255});
    expectPixel(flipped, 0, 1, {2, 2, 2, 255});
    expectPixel(flipped, 1, 0, {3, 3, 3, 255});
    expectPixel(flipped, 0, 0, {4, 4, 4, 255});
}

TEST(ImageDecoder, TgaRunLengthAndColourMap) {
    // 3 x 1 top-down RLE: a run of two blue pixels, then one raw red one.
    const DecodedImage rle = decode(tgaHeader(10, 3, 1, 24, 0x20) + Bytes{0x81, 255, 0, 0, 0x00, 0, 0, 255});
    // The top bit of a packet byte marks a run and the low seven bits hold the count less one:
    // 0x81 repeats the next pixel twice, 0x00 announces one raw pixel.
    expectPixel(rle, 0, 0, {0, 0, 255, 255});
    expectPixel(rle, 1, 0, {0, 0, 255, 255});
    expectPixel(rle, 2, 0, {255, 0, 0, 255});

    // Two 24-bit map entries (black, green), 8-bit indices 1 0.
    const DecodedImage mapped =
        decode(tgaHeader(1, 2, 1, 8, 0x20, 2, 24) + Bytes{0, 0, 0, 0, 255, 0} + Bytes{1, 0});
    // Index 1 comes first, so the green entry must appear on the left; ignoring the map or its
    // order would swap the two pixels.
    expectPixel(mapped, 0, 0, {0, 255, 0, 255});
    expectPixel(mapped, 1, 0, {0, 0, 0, 255});

    // 16 bit with an attribute bit: clear bit means transparent.
    const DecodedImage sixteen = decode(tgaHeader(2, 2, 1, 16, 0x21) + Bytes{0x1f, 0x80, 0x00, 0x7c});
    // The two bytes form 0x801f, low byte first: attribute bit set, blue 31 of 31, which must
    // widen to 255. The second pixel is 0x7c00: full red with the attribute bit clear, so its
    // colour survives but its alpha is 0.
    expectPixel(sixteen, 0, 0, {0, 0, 255, 255});
    expectPixel(sixteen, 1, 0, {255, 0, 0, 0});
}

TEST(ImageDecoder, PngToRgba) {
    const DecodedImage png = decode(goodPng());
    ASSERT_EQ(png.width, 2);
    ASSERT_EQ(png.height, 1);
    expectPixel(png, 0, 0, {10, 20, 30, 255});
    expectPixel(png, 1, 0, {255, 0, 255, 255});
}

TEST(ImageDecoder, KeyColourBecomesTransparent) {
    DecodedImage png = decode(goodPng());
    // A matching pixel loses its colour as well as its alpha, so all four bytes become zero; other
    // pixels stay as they were.
    applyKeyColour(png, 255, 0, 255);
    expectPixel(png, 0, 0, {10, 20, 30, 255});
    expectPixel(png, 1, 0, {0, 0, 0, 0});
}

TEST(ImageDecoder, BrokenFilesLoadAsNothing) {
    const std::string text = "this is not a picture at all, just words";
    // Several cases miss by little: 4 x 4 pixels of 32 bits need 64 bytes and get 60, and packet
    // 0x82 writes three pixels into a picture of two. The larger ones are impossible by
    // arithmetic: 4096 bytes hold at most 819 five-byte packets of 128 pixels, about 105,000 of
    // the 16 million claimed, and 8000 x 2000 PNG pixels need 64 MB, beyond what deflate can get
    // out of 32 KB.
    const std::vector<std::pair<const char*, Bytes>> cases = {
        {"empty", {}},
        {"not a picture", Bytes(text.begin(), text.end())},
        {"absurd TGA size", tgaHeader(2, 65535, 65535, 32, 0x20) + Bytes(64, 7)},
        {"zero TGA width", tgaHeader(2, 0, 5, 32, 0x20) + Bytes(64, 7)},
        {"TGA pixels missing", tgaHeader(2, 4, 4, 32, 0x20) + Bytes(60, 7)},
        {"RLE packet past the last pixel", tgaHeader(10, 2, 1, 24, 0x20) + Bytes{0x82, 1, 2, 3}},
        {"RLE stream cut short", tgaHeader(10, 3, 1, 24, 0x20) + Bytes{0x02, 1, 2, 3, 4, 5, 6}},
        {"RLE that claims 128 pixels a byte", tgaHeader(10, 4000, 4000, 32, 0x20) + Bytes(4096, 0xff)},
        {"colour index past the map",
         tgaHeader(1, 2, 1, 8, 0x20, 2, 24) + Bytes{0, 0, 0, 0, 255, 0} + Bytes{1, 2}},
        {"colour map past the end", tgaHeader(1, 2, 1, 8, 0x20, 300, 24) + Bytes(20, 0)},
        {"unknown TGA depth", tgaHeader(2, 1, 1, 12, 0x20) + Bytes(8, 0)},
        {"absurd PNG size", makePng(100000, 100000, {{1, 2, 3, 4}})},
        {"PNG larger than its data could inflate to", makePng(8000, 2000, {Bytes(32000, 9)})},
        {"PNG rows missing", makePng(2, 3, {{1, 2, 3, 4, 5, 6, 7, 8}})},
    };
    for (const auto& [name, bytes] : cases) {
        DecodedImage image;
        // A width left over from before shows whether a refused decode really resets the picture;
        // with a fresh one the check for 0 would pass even if nothing were written.
        image.width = 99;
        EXPECT_FALSE(decodeImage(bytes.data(), bytes.size(), image)) << name;
        EXPECT_EQ(image.width, 0) << name;
        EXPECT_TRUE(image.rgba.empty()) << name;
    }
}

TEST(ImageDecoder, EveryTruncationAndCorruptionIsSafe) {
    // Cut the good files at every length, and flip random bytes: each decode either refuses or
    // yields a picture whose buffer matches its size (the sanitizers catch any overrun).
    std::mt19937 random(7);
    // A PNG is whole once its pixel data is: the 12-byte end chunk is not needed.
    const std::vector<std::pair<Bytes, std::size_t>> goodFiles = {
        {topDownTga(), 0},
        {goodPng(), 12},
        {tgaHeader(10, 3, 1, 24, 0x20) + Bytes{0x81, 255, 0, 0, 0x00, 0, 0, 255}, 0}};
    for (const auto& [good, optionalTail] : goodFiles) {
        // Starts at zero bytes and stops one short of the needed length, so the last cut lacks a
        // single byte and must still be refused.
        for (std::size_t cut = 0; cut < good.size() - optionalTail; ++cut) {
            DecodedImage image;
            EXPECT_FALSE(decodeImage(good.data(), cut, image)) << "cut at " << cut;
        }
        for (int round = 0; round < 3000; ++round) {
            Bytes bent = good;
            // Overwrites one to four bytes. A position may be picked twice or receive the value it
            // had, so a bent file can still be good; hence no round demands a refusal. The fixed
            // seed makes a failure repeatable.
            for (int flips = 1 + static_cast<int>(random() % 4); flips > 0; --flips)
                bent[random() % bent.size()] = static_cast<uint8_t>(random());
            DecodedImage image;
            if (decodeImage(bent.data(), bent.size(), image)) {
                EXPECT_EQ(image.rgba.size(), static_cast<std::size_t>(image.width) * image.height * 4);
            }
        }
    }
}

TEST(ImageDecoder, MissingFileLoadsNothing) {
    DecodedImage image;
    EXPECT_FALSE(loadImageFile("/nonexistent/picture.tga", image));
    EXPECT_FALSE(loadImageFile("", image));
}

// --- the draw record and the window ---

class HeadlessKitTest : public ::testing::Test {
  protected:
    void SetUp() override {
        window.open(800, 600, -1, true, "test");
        window.presentFrame(true, true); // start each test with an empty pending record
    }
    KitWindow window;
};

TEST_F(HeadlessKitTest, GraphicSizesAndDrawRecord) {
    const std::string path = writeScratch("two.tga", topDownTga());
    KitGraphic graphic;
    graphic.setKeyColour(true, 255, 0, 255);
    EXPECT_TRUE(graphic.loadImage(path.c_str(), true, true));
    EXPECT_EQ(graphic.width(), 2.0f);
    EXPECT_EQ(graphic.height(), 2.0f);

    graphic.setBlendMode(KitGraphic::BlendAdditive);
    graphic.setTint(0.5f, 0.25f, 1.0f, 0.75f);
    graphic.drawRegionEx(0, 0, 2, 2, 10, 20, 90.0f, 2.0f, 0.5f, true, false, 3.0f, -4.0f);
    graphic.drawRegionEx(0, 0, 2, 2, 10, 20, 0.0f, 0.0f, 1.0f, false, false, 0, 0); // zoom 0: nothing
    graphic.drawRegionEx(0, 0, 2, 2, 10, 20, 0.0f, 1.0f, 0.0f, false, false, 0, 0); // alpha 0: nothing
    // Changing the mode here also checks that each record keeps the state of its own moment: the
    // first draw must still read as additive below.
    graphic.setBlendMode(KitGraphic::BlendAlpha);
    graphic.drawRegion(1, 0, 2, 1, 5, 6, false, true);
    graphic.fillBox(1, 2, 3, 4, 0.1f, 0.2f, 0.3f, 0.4f);

    // Five draws were made, but the two invisible ones leave no record. This is a reference to the
    // live record, so all checks through it come before presentFrame, which empties it.
    const auto& pending = HeadlessKit::pendingDraws();
    ASSERT_EQ(pending.size(), 3u);
    const HeadlessKit::DrawCall& turned = pending[0];
    EXPECT_EQ(turned.op, HeadlessKit::Op::RegionEx);
    EXPECT_EQ(turned.graphic, &graphic);
    EXPECT_EQ(turned.picture, path);
    // Arguments are recorded in call order as floats, the two flags as 1 and 0.
    const std::array<float, 13> wantArgs = {0, 0, 2, 2, 10, 20, 90, 2, 0.5f, 1, 0, 3, -4};
    for (int i = 0; i < 13; ++i)
        EXPECT_EQ(turned.args[i], wantArgs[static_cast<std::size_t>(i)]) << i;
    EXPECT_EQ(turned.tint[1], 0.25f);
    EXPECT_EQ(turned.blendMode, KitGraphic::BlendAdditive);
    EXPECT_EQ(pending[1].op, HeadlessKit::Op::Region);
    // Argument 7 is the last flag of drawRegion; for fillBox the same place holds the alpha.
    EXPECT_EQ(pending[1].args[7], 1.0f);
    EXPECT_EQ(pending[1].blendMode, KitGraphic::BlendAlpha);
    EXPECT_EQ(pending[2].op, HeadlessKit::Op::FillBox);
    EXPECT_EQ(pending[2].args[7], 0.4f);

    window.presentFrame(true, true);
    EXPECT_TRUE(HeadlessKit::pendingDraws().empty());
    EXPECT_EQ(HeadlessKit::lastFrame().size(), 3u);
}

TEST_F(HeadlessKitTest, UndecodableOrMissingPictureHasNoSize) {
    // Only a header, with no pixels behind it: the 50 x 50 it declares must not show up as the
    // graphic's size.
    const std::string path = writeScratch("broken.tga", tgaHeader(2, 50, 50, 32, 0x20));
    KitGraphic broken;
    EXPECT_FALSE(broken.loadImage(path.c_str(), true, true));
    EXPECT_EQ(broken.width(), 0.0f);
    KitGraphic missing;
    EXPECT_FALSE(missing.loadImage((scratchDir() / "nothing.tga").c_str(), true, true));
    EXPECT_EQ(missing.height(), 0.0f);
}

TEST_F(HeadlessKitTest, PresentingAdvancesTheClockAt60HzWithoutDrift) {
    // A frame lasts 16 2/3 ms, so the clock must carry the fraction: 1016 after one frame, 1050
    // after three, 2000 after sixty. Adding a whole 16 each time would give 1048 and 1960 instead.
    HeadlessKit::setMilliseconds(1000);
    // The count also includes frames presented before this point, SetUp's among them, so only the
    // difference is compared.
    const uint64_t before = HeadlessKit::framesPresented();
    window.presentFrame(true, true);
    EXPECT_EQ(Kit::milliseconds(), 1016u);
    window.presentFrame(true, true);
    window.presentFrame(true, true);
    EXPECT_EQ(Kit::milliseconds(), 1050u);
    for (int i = 3; i < 60; ++i)
        window.presentFrame(true, true);
    EXPECT_EQ(Kit::milliseconds(), 2000u);
    EXPECT_EQ(HeadlessKit::framesPresented(), before + 60);
}

TEST_F(HeadlessKitTest, WindowStateAndInput) {
    EXPECT_FALSE(HeadlessKit::fullScreen());
    window.setFullScreen(true);
    EXPECT_TRUE(HeadlessKit::fullScreen());
    window.setFadeLevel(0.5f);
    EXPECT_EQ(HeadlessKit::fadeLevel(), 0.5f);
    window.setFadeLevel(1.0f);

    HeadlessKit::setKey(Kit::KeyA, true);
    HeadlessKit::setMouse(799, 0);
    HeadlessKit::setButtons(true, false);
    EXPECT_TRUE(Kit::keyDown(Kit::KeyA));
    EXPECT_FALSE(Kit::keyDown(Kit::KeyZ));
    // Codes outside the key range must read as not held instead of indexing past the key table.
    EXPECT_FALSE(Kit::keyDown(-1));
    EXPECT_FALSE(Kit::keyDown(5000));
    EXPECT_EQ(Kit::mouseX(), 799);
    EXPECT_TRUE(Kit::leftButtonDown());
    EXPECT_FALSE(Kit::rightButtonDown());
    // Has to clear keys and buttons alike; it also keeps held input from reaching a later test.
    HeadlessKit::releaseAll();
    EXPECT_FALSE(Kit::keyDown(Kit::KeyA));
    EXPECT_FALSE(Kit::leftButtonDown());
}

// --- text ---

TEST_F(HeadlessKitTest, TextIsMeasuredByTheRealFont) {
    KitText text(fontPath());
    text.setPixelHeight(20);
    // The bounds are loose because the line height depends on which font file was found.
    EXPECT_GE(text.lineHeight(), 20);
    EXPECT_LT(text.lineHeight(), 40);
    text.setColour(1, 0, 0, 1);
    text.drawLeft("Wave 1", 100, 50, 0);
    text.drawRight("Wave 1", 300, 50, 0);
    text.drawRight("Wave 1", 300, 50, 2);
    text.drawCentred("Wave 1", 100, 300, 60, 0);
    text.drawRight("\x01\x02", 300, 70, 5); // codes below 32 are skipped: no width

    const auto& calls = HeadlessKit::pendingDraws();
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0].op, HeadlessKit::Op::Text);
    EXPECT_EQ(calls[0].text, "Wave 1");
    EXPECT_EQ(calls[0].pixelHeight, 20);
    EXPECT_EQ(calls[0].tint[1], 0.0f);
    EXPECT_EQ(calls[0].args[0], 100.0f);
    // The record holds where the text starts, so the measured width is the right edge less that
    // start.
    const float width = 300.0f - calls[1].args[0];
    EXPECT_GT(width, 30.0f);
    EXPECT_LT(width, 120.0f);
    // The extra spacing counts after the last character too: 6 * 2 = 12, not 10.
    EXPECT_EQ(300.0f - calls[2].args[0], width + 6 * 2); // six characters, two extra pixels each
    // The span from 100 to 300 is 200 wide and half of what the text leaves free goes on its left;
    // the tolerance allows for rounding to whole pixels.
    EXPECT_NEAR(calls[3].args[0], 100.0f + (200.0f - width) / 2, 0.5f);
    // Skipped characters get no extra spacing either, so even with 5 a character the start stays
    // at the right edge.
    EXPECT_EQ(calls[4].args[0], 300.0f);
}

TEST(FontFace, OneFaceAndAtlasPerFileAndHeight) {
    FontFace* face = FontFace::shared(fontPath());
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(FontFace::shared(fontPath()), face);
    const GlyphAtlas& atlas = face->atlas(14);
    EXPECT_EQ(&face->atlas(14), &atlas);
    // Asking for another height must not move the first atlas, as the reference to it is used
    // again below.
    EXPECT_NE(&face->atlas(15), &atlas);
    // Every printable code-page character was rasterised ahead, the euro sign (0x80) included.
    EXPECT_GT(atlas.glyphs[static_cast<uint8_t>('A')].width, 0);
    EXPECT_GT(atlas.glyphs[0x80].advance, 0);
    EXPECT_EQ(atlas.glyphs[31].advance, 0);
    // One coverage byte for each atlas pixel.
    EXPECT_EQ(atlas.coverage.size(), static_cast<std::size_t>(atlas.width) * atlas.height);
    // An absurd height is brought down to the limit, so the atlas size stays bounded.
    EXPECT_EQ(face->atlas(100000).pixelHeight, FontLimits::maxPixelHeight);
}

TEST(FontFace, MissingOrBrokenFontDrawsNothing) {
    EXPECT_EQ(FontFace::shared("/nonexistent/font.ttf"), nullptr);
    const Bytes junk(4000, 0x5a);
    EXPECT_EQ(FontFace::fromBytes(junk.data(), junk.size()), nullptr);

    std::ifstream file(fontPath(), std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const Bytes real((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Also makes sure that the fixed cuts of 12 and 200 bytes really shorten the file.
    ASSERT_GT(real.size(), 1000u);
    // A cut font may be refused or accepted, depending on which tables are lost; if accepted, it
    // must still build an atlas with a usable line height.
    for (std::size_t cut : {std::size_t{12}, std::size_t{200}, real.size() / 3, real.size() - 1}) {
        auto face = FontFace::fromBytes(real.data(), cut);
        if (face) {
            EXPECT_GE(face->atlas(14).lineHeight, 1) << "cut at " << cut;
        }
    }

    KitText text("/nonexistent/font.ttf");
    // Layout code still gets a positive line height when there is no font.
    EXPECT_EQ(text.lineHeight(), 14);
}

// --- paths ---

TEST(DataPath, ResolvesAgainstTheDataDirectory) {
    HeadlessKit::setDataDirectory("/games/vortane/");
    Kit::initPaths(); // the caller's directory wins over the executable's
    // Backslashes become slashes, and one leading slash, backslash or colon is dropped before the
    // directory is put in front. A name with a drive letter counts as absolute and gets no
    // directory.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"data\\gfx\\player.tga", "/games/vortane/data/gfx/player.tga"},
        {"data/gfx/player.tga", "/games/vortane/data/gfx/player.tga"},
        {"\\highscore.dat", "/games/vortane/highscore.dat"},
        {"/highscore.dat", "/games/vortane/highscore.dat"},
        {":x", "/games/vortane/x"},
        {"c:\\elsewhere\\file", "c:/elsewhere/file"},
        {"", "/games/vortane/"},
    };
    for (const auto& [name, want] : cases)
        EXPECT_EQ(std::string(Kit::dataPath(name.c_str())), want) << name;

    const std::string base = "/games/vortane/";
    // Directory and name together come to exactly maxPath characters, the longest path that must
    // come back whole.
    const std::string fits(KitPaths::maxPath - base.size(), 'n');
    EXPECT_EQ(std::string(Kit::dataPath(fits.c_str())), base + fits);
    // Beyond the limit the result is empty, not a shortened path that could name some other file.
    const std::string tooLong(100000, 'n');
    EXPECT_STREQ(Kit::dataPath(tooLong.c_str()), "");
}
