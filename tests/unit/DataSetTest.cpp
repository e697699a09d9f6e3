// The generated data set, read back through the game's own picture and sound decoders: every file
// is there, sheets have the layouts the game cuts them by, tiles are seamless, sounds are clean.
#include "base/DataSet.h"
#include "SoundMeasures.h"
#include "game/Explosion.h"
#include "kit/common/ImageDecoder.h"
#include "kit/common/SoundDecoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

// The directory comes from the build as a macro and holds the data and the text files as the game
// would find them.
const std::string STAGE = VORTANE_STAGE_DIR;

// A failed load is reported with EXPECT because the ASSERT macros return without a value and so
// cannot be used here. The image is returned either way, so a caller that goes on to read pixels
// can first assert its size.
DecodedImage picture(const std::string& name) {
    DecodedImage image;
    EXPECT_TRUE(loadImageFile((STAGE + "/data/gfx/" + name).c_str(), image)) << name;
    return image;
}

const uint8_t* pixel(const DecodedImage& image, int x, int y) {
    // Rows follow each other without padding, four bytes to a pixel. There is no range check: x
    // and y must lie inside the image. The cast makes the product a size_t before it can overflow
    // an int.
    return &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
}

// Pixels of a rectangle with some opacity.
int visiblePixels(const DecodedImage& image, int left, int top, int w, int h) {
    // An opacity of 24 or less out of 255 counts as empty, so faint fringes do not pass for drawn
    // pixels.
    int count = 0;
    for (int y = top; y < top + h; ++y)
        for (int x = left; x < left + w; ++x)
            count += pixel(image, x, y)[3] > 24;
    return count;
}

// Mean absolute channel difference between two rectangles of the same size.
double difference(const DecodedImage& image, int ax, int ay, int bx, int by, int w, int h) {
    // Opacity counts as a fourth channel. The bytes become ints before the subtraction, so the
    // order of the two does not matter, and the result lies between 0 and 255.
    double sum = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 4; ++c)
                sum += std::abs(pixel(image, ax + x, ay + y)[c] - pixel(image, bx + x, by + y)[c]);
    return sum / (w * h * 4.0);
}

struct PictureSize {
    const char* name;
    int width, height;
};

const PictureSize FIXED_SIZES[] = {{"program1.tga", 64, 64},     {"target.tga", 32, 32},
                                   {"fog512.tga", 512, 512},     {"backgrd1.tga", 1024, 1024},
                                   {"backgrd2.tga", 1024, 1024}, {"backgrd3.tga", 1024, 1024},
                                   {"backgrd4.tga", 1024, 1024}};

std::vector<const DataSet::File*> filesOf(DataSet::Kind kind) {
    std::vector<const DataSet::File*> files;
    // The loop goes by reference, so the stored pointers lead to the entries of the table itself
    // and not to copies that end with the loop.
    for (const DataSet::File& file : DataSet::FILES)
        if (file.kind == kind) files.push_back(&file);
    return files;
}

std::vector<const DataSet::File*> sheets() {
    std::vector<const DataSet::File*> files = filesOf(DataSet::Kind::picture);
    // A frame count of 0 marks a picture that is not cut into animation frames; only true sheets
    // remain.
    std::erase_if(files, [](const DataSet::File* file) { return file->frames.count == 0; });
    return files;
}

TEST(DataSetPictures, EveryPictureDecodesWithoutOpaqueKeyColour) {
    for (const DataSet::File* file : filesOf(DataSet::Kind::picture)) {
        const char* name = file->name;
        const DecodedImage image = picture(name);
        ASSERT_GT(image.width, 0) << name;
        // The key colour is pure magenta. Only pixels with some opacity are counted, so magenta
        // may remain where the picture is fully transparent.
        int magenta = 0;
        for (size_t i = 0; i < image.rgba.size(); i += 4)
            magenta += image.rgba[i] == 255 && image.rgba[i + 1] == 0 && image.rgba[i + 2] == 255 &&
                       image.rgba[i + 3] > 0;
        EXPECT_EQ(magenta, 0) << name;
        // At least a twentieth of the area has to be visible, so a picture that decodes but came
        // out blank fails too.
        EXPECT_GT(visiblePixels(image, 0, 0, image.width, image.height), image.width * image.height / 20)
            << name;
    }
}

TEST(DataSetPictures, SheetsAndPicturesHaveTheSizesTheGameCutsThemBy) {
    for (const PictureSize& size : FIXED_SIZES) {
        const DecodedImage image = picture(size.name);
        EXPECT_EQ(image.width, size.width) << size.name;
        EXPECT_EQ(image.height, size.height) << size.name;
    }
    for (const DataSet::File* sheet : sheets()) {
        const DecodedImage image = picture(sheet->name);
        EXPECT_EQ(image.width, sheet->frames.sheetWidth()) << sheet->name;
        EXPECT_EQ(image.height, sheet->frames.sheetHeight()) << sheet->name;
    }
    const DecodedImage player = picture("player.tga");
    // The width follows from the flames: the rightmost one starts at 77 and is 17 wide, 94 in all.
    // The height is that of the ship's own 54-pixel frame.
    EXPECT_GE(player.width, 94);
    EXPECT_GE(player.height, 54);
    const DecodedImage menu = picture("menuback.tga");
    EXPECT_GE(menu.width, 500);
    EXPECT_GE(menu.height, 375);
    const DecodedImage title = picture("title.png");
    EXPECT_NEAR(title.width, 512, 64);
    EXPECT_LT(visiblePixels(title, 0, 0, title.width, title.height), title.width * title.height)
        << "needs alpha";
    const DecodedImage button = picture("btn_large.tga");
    EXPECT_EQ(button.width, 256);
    // Two strips of 30 rows with a gap of 2 between them need 62 rows.
    EXPECT_GE(button.height, 62);
    EXPECT_LE(picture("bluemarker.tga").height, 30);
    const DecodedImage body = picture("babybody.tga");
    EXPECT_NEAR(body.width, 400, 40);
    EXPECT_LE(body.height, 462);
    const DecodedImage head = picture("babyhead.tga");
    EXPECT_NEAR(head.width, 320, 32);
    EXPECT_EQ(head.width, head.height);
    const DecodedImage bomb = picture("vortane.tga");
    EXPECT_NEAR(bomb.width, 32, 8);
}

TEST(DataSetPictures, ShipAndFlameFramesSitWhereTheShipCutsThem) {
    const DecodedImage sheet = picture("player.tga");
    EXPECT_GT(visiblePixels(sheet, 0, 0, 47, 54), 47 * 54 / 3);
    // Flame frames 1 to 4 grow from a coasting flicker to full thrust.
    const int places[4][2] = {{77, 21}, {55, 21}, {77, 0}, {55, 0}};
    // Starting at 0 means that even the weakest flame has to show something. After that each of
    // the four must cover more pixels than the one before, so the order of the places above
    // matters.
    int previous = 0;
    for (const auto& place : places) {
        const int flame = visiblePixels(sheet, place[0], place[1], 17, 19);
        EXPECT_GT(flame, previous);
        previous = flame;
    }
    // The two buttons strips are apart, with the hover strip differing from the idle one.
    const DecodedImage button = picture("btn_large.tga");
    // The idle strip takes rows 0 to 29 and the hover strip starts at row 32, so rows 30 and 31
    // have to be empty.
    EXPECT_EQ(visiblePixels(button, 0, 30, 256, 2), 0);
    // Two thirds of the strip, 5120 of its 7680 pixels, must be visible.
    EXPECT_GT(visiblePixels(button, 0, 0, 256, 30), 256 * 20);
    EXPECT_GT(difference(button, 0, 0, 0, 32, 256, 30), 4.0);
}

TEST(DataSetPictures, EveryAnimationFrameIsDrawnAndEveryStepMoves) {
    for (const DataSet::File* sheet : sheets()) {
        const DecodedImage image = picture(sheet->name);
        const DataSet::Frames& layout = sheet->frames;
        // The blast's last frame has faded out: the game never shows it.
        const int shown =
            sheet->name == std::string("care.tga") ? Explosion::LAST_SHOWN_FRAME + 1 : layout.count;
        const int w = layout.width, h = layout.height;
        // Each frame must have more than a fortieth of its area visible. A blank frame in the
        // middle of a cycle would show up as a flicker.
        for (int i = 0; i < shown; ++i) {
            EXPECT_GT(visiblePixels(image, layout.left(i), layout.top(i), w, h), w * h / 40)
                << sheet->name << " frame " << i;
            // The last frame is compared with the first, because the animation goes round. For the
            // blast the modulus is the number of shown frames, so its faded frame is left out of
            // the cycle.
            const int j = (i + 1) % shown;
            EXPECT_GT(difference(image, layout.left(i), layout.top(i), layout.left(j), layout.top(j), w, h),
                      0.3)
                << sheet->name << " frames " << i << " and " << j;
        }
    }
}

TEST(DataSetPictures, ExplosionIsGreySoTheGameCanTintIt) {
    const DecodedImage image = picture("care.tga");
    // A pixel counts as coloured when red differs from green or blue. Fully transparent pixels are
    // ignored.
    int coloured = 0;
    for (size_t i = 0; i < image.rgba.size(); i += 4)
        coloured += image.rgba[i + 3] > 0 &&
                    (image.rgba[i] != image.rgba[i + 1] || image.rgba[i] != image.rgba[i + 2]);
    EXPECT_EQ(coloured, 0);
}

// Light times opacity over one frame of the explosion sheet.
double explosionEnergy(const DecodedImage& sheet, int frame) {
    const DataSet::Frames& frames = DataSet::EXPLOSION_FRAMES;
    double sum = 0;
    for (int y = 0; y < frames.height; ++y)
        for (int x = 0; x < frames.width; ++x) {
            const uint8_t* p = pixel(sheet, frames.left(frame) + x, frames.top(frame) + y);
            // Red alone stands for the light because the sheet is grey in all its visible pixels.
            // An opaque white pixel adds 1, a half-opaque one about 0.5.
            sum += p[0] / 255.0 * p[3] / 255.0;
        }
    return sum;
}

TEST(DataSetPictures, ExplosionThinsAsItSpreadsAndIsLightEnoughToTint) {
    const DecodedImage sheet = picture("care.tga");
    // The frame offsets are worked out from the layout and pixel() does not check its range, so a
    // sheet of another width must stop the test here.
    ASSERT_EQ(sheet.width, DataSet::EXPLOSION_FRAMES.sheetWidth());
    const double first = explosionEnergy(sheet, 0);
    ASSERT_GT(first, 0.0);
    constexpr int last = Explosion::LAST_SHOWN_FRAME;
    for (int frame = 1; frame <= last; ++frame)
        EXPECT_LT(explosionEnergy(sheet, frame), explosionEnergy(sheet, frame - 1)) << "frame " << frame;
    // Falling at each step is not enough: if the first frame holds 1000, the last shown one must
    // be below 150, or the blast would vanish with a visible jump.
    EXPECT_LT(explosionEnergy(sheet, last), 0.15 * first);
    // A light grey keeps the tint's colour; a mid grey would make it muddy.
    std::vector<int> greys;
    for (std::size_t i = 0; i < sheet.rgba.size(); i += 4)
        if (sheet.rgba[i + 3] > 64) greys.push_back(sheet.rgba[i]);
    // The median below needs at least one pixel, and dereferencing into an empty vector would be
    // undefined.
    ASSERT_FALSE(greys.empty());
    // Only the middle element is needed, so the greys are put in partial order instead of being
    // fully sorted. Using the median keeps a few dark pixels from deciding the result.
    std::nth_element(greys.begin(), greys.begin() + greys.size() / 2, greys.end());
    EXPECT_GE(greys[greys.size() / 2], 180);
    // Core first: the middle of the first frame is white and opaque.
    EXPECT_GE(pixel(sheet, 40, 40)[0], 250);
    EXPECT_GE(pixel(sheet, 40, 40)[3], 250);
}

// The farthest pixel with some opacity from the middle of a w x h rectangle at (left, top).
double reach(const DecodedImage& image, int left, int top, int w, int h) {
    // Distances run from pixel centres, hence the 0.5, to the middle of the rectangle, which may
    // fall between two pixels. A rectangle with nothing visible gives 0.
    double farthest = 0;
    for (int y = top; y < top + h; ++y)
        for (int x = left; x < left + w; ++x)
            if (pixel(image, x, y)[3] > 24)
                farthest = std::max(farthest, std::hypot(x + 0.5 - left - w / 2.0, y + 0.5 - top - h / 2.0));
    return farthest;
}

// Turning does not change a pixel's distance from the middle, so comparing the farthest ship pixel
// with the farthest shield pixel covers all angles at once. Two pixels are added to the ship's
// side as a margin.
TEST(DataSetPictures, TheShieldHoldsTheWholeShipAndFadesOutInsideItsFrame) {
    const DecodedImage shield = picture("program1.tga");
    ASSERT_EQ(shield.width, 64);
    int edge = 0;
    // One loop covers the four sides of the square. The unary plus turns each byte into an int,
    // since std::max on a list needs a single type. A single visible pixel on a side would show as
    // a cut-off glow.
    for (int i = 0; i < 64; ++i)
        edge = std::max({edge, +pixel(shield, i, 0)[3], +pixel(shield, i, 63)[3], +pixel(shield, 0, i)[3],
                         +pixel(shield, 63, i)[3]});
    EXPECT_EQ(edge, 0);
    // The ship turns about its middle: at any angle it stays inside the bubble's rim.
    EXPECT_LT(reach(picture("player.tga"), 0, 0, 47, 54) + 2, reach(shield, 0, 0, 64, 64));
}

double linear(uint8_t channel) {
    const double c = channel / 255.0;
    // This is the sRGB curve: a straight line near black and a power above it. The stored values
    // are not proportional to light, so luminance needs this step first.
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(const double rgb[3]) {
    // Blended values are clamped and rounded back to a byte before they are converted, so the
    // measure sees the colour at the precision of a screen and not a finer one.
    auto lin = [](double c) {
        return linear(static_cast<uint8_t>(std::lround(std::clamp(c, 0.0, 1.0) * 255)));
    };
    // The weights add up to 1, so white gives 1 and black 0; green counts for by far the most.
    return 0.2126 * lin(rgb[0]) + 0.7152 * lin(rgb[1]) + 0.0722 * lin(rgb[2]);
}

// Straight-alpha `over`, on the stored (gamma) values as the renderer blends them.
void over(double rgb[3], const uint8_t* top, double opacity = 1.0, const double tint[3] = nullptr) {
    // The pixel's own alpha is scaled by the opacity of the whole layer. The result replaces rgb,
    // so layers must be applied from the bottom up. Without a tint the colour is used as stored.
    const double a = top[3] / 255.0 * opacity;
    for (int c = 0; c < 3; ++c)
        rgb[c] = rgb[c] * (1 - a) + top[c] / 255.0 * (tint != nullptr ? tint[c] : 1.0) * a;
}

double median(std::vector<double> values) {
    // The vector is taken by value because nth_element reorders it. It must not be empty; with an
    // even count the upper of the two middle values is returned.
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

// The world at (x, y): the background under the fog at its densest, whitest tint.
void worldAt(const DecodedImage& background, const DecodedImage& fog, int x, int y, double rgb[3]) {
    // The remainders repeat both tiles across the world. Coordinates must not be negative, since a
    // negative remainder would index in front of the pixels.
    const uint8_t* b = pixel(background, x % background.width, y % background.height);
    for (int c = 0; c < 3; ++c)
        rgb[c] = b[c] / 255.0;
    const double tint[3] = {0.99, 0.99, 0.99};
    // Fog goes over the background and so brightens it, which is the hardest case for a bright
    // shot to stand out against.
    over(rgb, pixel(fog, x % fog.width, y % fog.height), 0.99, tint);
}

TEST(DataSetPictures, ShotsAndTheBombStandOutFromTheSpaceAroundThem) {
    const DecodedImage fog = picture("fog512.tga");
    // Only the lowest contrast of the 3 x 4 x 64 = 768 combinations is kept, with its place, so a
    // failure names the spot to look at. The start value is far above any possible ratio.
    double worst = 1e9;
    std::string worstAt;
    for (const char* shotName : {"bullet.tga", "bulletv2.tga", "vortane.tga"}) {
        const DecodedImage shot = picture(shotName);
        for (const char* backgroundName : {"backgrd1.tga", "backgrd2.tga", "backgrd3.tga", "backgrd4.tga"}) {
            const DecodedImage background = picture(backgroundName);
            for (int place = 0; place < 64; ++place) {
                // The 64 places form an 8 by 8 grid with steps of 127: place 10 is column 2, row
                // 1, so left = 294 and top = 167. The offset of 40 keeps the surrounding box at
                // zero or above for shots up to 40 pixels a side.
                const int left = place % 8 * 127 + 40, top = place / 8 * 127 + 40;
                // The shot's own pixels, and the world in a box three times its size around it.
                std::vector<double> own, around;
                double rgb[3];
                // The loops run from one shot size before the shot to one after it. What lies
                // outside the shot's rectangle goes to the surroundings.
                for (int y = -shot.height; y < 2 * shot.height; ++y)
                    for (int x = -shot.width; x < 2 * shot.width; ++x) {
                        worldAt(background, fog, left + x, top + y, rgb);
                        const bool inside = x >= 0 && y >= 0 && x < shot.width && y < shot.height;
                        if (!inside) {
                            around.push_back(luminance(rgb));
                        } else if (pixel(shot, x, y)[3] >= 128) {
                            // The shot is blended onto the world before it is measured, so a
                            // half-opaque pixel counts as it appears on screen. Pixels of the shot
                            // with an opacity under 128 go into neither list, as they are neither
                            // its body nor plain space.
                            over(rgb, pixel(shot, x, y));
                            own.push_back(luminance(rgb));
                        }
                    }
                // The usual contrast ratio, where 0.05 keeps a black background from dividing by
                // almost nothing. For example 0.5 against 0.1 gives 0.55 / 0.15, about 3.7, which
                // passes the limit of 3. Medians keep single stars or highlights from swaying it.
                const double contrast = (median(own) + 0.05) / (median(around) + 0.05);
                if (contrast < worst) {
                    worst = contrast;
                    worstAt = std::string(shotName) + " on " + backgroundName + " at place " +
                              std::to_string(place) + ": " + std::to_string(median(own)) + " against " +
                              std::to_string(median(around));
                }
            }
        }
    }
    std::printf("shots against the space around them: worst %.2f:1, %s\n", worst, worstAt.c_str());
    EXPECT_GE(worst, 3.0) << worstAt;
}

// Opacity times luminance over the whole picture: how much light it throws.
double lightOf(const DecodedImage& image) {
    // This is a sum and not a mean, so a larger picture throws more light at the same brightness.
    double sum = 0;
    for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
        const double rgb[3] = {image.rgba[i] / 255.0, image.rgba[i + 1] / 255.0, image.rgba[i + 2] / 255.0};
        sum += luminance(rgb) * image.rgba[i + 3] / 255.0;
    }
    return sum;
}

TEST(DataSetPictures, ThePowerShotOutshinesTheNormalShot) {
    EXPECT_GT(lightOf(picture("bulletv2.tga")), 1.5 * lightOf(picture("bullet.tga")));
}

TEST(DataSetPictures, BackgroundsAndFogTileSeamlessly) {
    for (const char* name : {"backgrd1.tga", "backgrd2.tga", "backgrd3.tga", "backgrd4.tga", "fog512.tga"}) {
        const DecodedImage image = picture(name);
        // The step between two neighbouring rows and columns in the middle serves as the measure.
        // An average of 2.0 there allows 2.0 * 1.6 + 0.5 = 3.7 at the seam; the added 0.5 leaves
        // room for very smooth pictures.
        const int w = image.width, h = image.height;
        // Across the seam the picture changes no more than between neighbouring rows inside.
        const double inside = (difference(image, 0, h / 2, 0, h / 2 + 1, w, 1) +
                               difference(image, w / 2, 0, w / 2 + 1, 0, 1, h)) /
                              2;
        // When tiled, the last row lies directly above the first, so these two must match like
        // neighbours. The next check does the same for the first and last columns.
        EXPECT_LE(difference(image, 0, 0, 0, h - 1, w, 1), inside * 1.6 + 0.5) << name;
        EXPECT_LE(difference(image, 0, 0, w - 1, 0, 1, h), inside * 1.6 + 0.5) << name;
    }
    for (const char* name :
         {"backgrd1.tga", "backgrd2.tga", "backgrd3.tga", "backgrd4.tga", "menuback.tga"}) {
        const DecodedImage image = picture(name);
        // The background pictures and the menu must be visible in each of their pixels, as a hole
        // would let through whatever was on the screen before.
        EXPECT_EQ(visiblePixels(image, 0, 0, image.width, image.height), image.width * image.height) << name;
    }
    // 3072 x 2048 is a whole number of backgrounds, so the world wraps on a seam of the tile.
    for (const char* name : {"backgrd1.tga", "backgrd2.tga", "backgrd3.tga", "backgrd4.tga"}) {
        const DecodedImage image = picture(name);
        // A width of 0 would make the remainder below a division by zero.
        ASSERT_GT(image.width, 0) << name;
        // Neither remainder can be negative, so the sum is 0 only when both are. For 1024 x 1024
        // the world holds 3 by 2 tiles.
        EXPECT_EQ(3072 % image.width + 2048 % image.height, 0) << name;
    }
    const DecodedImage fog = picture("fog512.tga");
    const int visible = visiblePixels(fog, 0, 0, 512, 512);
    // Between 26214 and 235929 of the 262144 pixels may be visible: fog has to be there, yet leave
    // gaps for the background.
    EXPECT_GT(visible, 512 * 512 / 10);
    EXPECT_LT(visible, 512 * 512 * 9 / 10) << "the fog is wisps, not a sheet";
}

// As with pictures, a failed load is reported and the sound still returned; callers check channels
// or frames before dividing by them.
DecodedSound sound(const std::string& name) {
    DecodedSound decoded;
    EXPECT_TRUE(loadSoundFile((STAGE + "/data/sfx/" + name).c_str(), decoded)) << name;
    return decoded;
}

int peakOf(const DecodedSound& s) {
    int peak = 0;
    for (int16_t v : s.samples)
        peak = std::max(peak, std::abs(static_cast<int>(v)));
    return peak;
}

TEST(DataSetSounds, EffectsAreShortCleanAndUnderFullScale) {
    for (const DataSet::File* file : filesOf(DataSet::Kind::effect)) {
        const char* name = file->name;
        const DecodedSound s = sound(name);
        ASSERT_GT(s.channels, 0) << name;
        // Samples of all channels are interleaved, so the count is divided by the channels before
        // the rate. One second of stereo at 44100 has 88200 samples.
        const double seconds = static_cast<double>(s.samples.size()) / s.channels / s.rate;
        EXPECT_GT(seconds, 0.04) << name;
        EXPECT_LT(seconds, 1.5) << name;
        const int peak = peakOf(s);
        EXPECT_GT(peak, 8000) << name << " is too quiet";
        EXPECT_LT(peak, 32000) << name << " clips";
        // Faded in and out: no click at either end.
        EXPECT_LT(std::abs(s.samples.front()), 600) << name;
        EXPECT_LT(std::abs(s.samples.back()), 600) << name;
    }
}

// Music plays streamed, so it is read the way the game streams it, to its very end.
DecodedSound music(const std::string& name) {
    // The bytes are declared ahead of the stream and are therefore destroyed after it, so they are
    // there for as long as it reads.
    std::vector<uint8_t> bytes;
    DecodedSound decoded;
    EXPECT_TRUE(readSoundFile((STAGE + "/data/sfx/" + name).c_str(), bytes)) << name;
    OggStream stream;
    // A track that cannot be opened comes back without samples, and the tests stop at their own
    // check of channels or frames.
    if (!stream.open(bytes.data(), bytes.size())) return decoded;
    decoded.rate = stream.rate();
    decoded.channels = stream.channels();
    // The buffer has room for 4096 frames of two channels.
    std::vector<int16_t> chunk(4096 * 2);
    // The read returns frames, not samples, so the number copied is got times the channels. The
    // loop ends at the first read that returns nothing, which is why the track is read with the
    // last argument false.
    for (size_t got; (got = stream.read(chunk.data(), 4096, false)) > 0;)
        decoded.samples.insert(decoded.samples.end(), chunk.begin(), chunk.begin() + got * decoded.channels);
    return decoded;
}

TEST(DataSetSounds, MusicTracksLoopSeamlessly) {
    std::vector<size_t> lengths;
    for (const DataSet::File* file : filesOf(DataSet::Kind::music)) {
        const char* name = file->name;
        const DecodedSound s = music(name);
        ASSERT_EQ(s.channels, 2) << name;
        const size_t frames = s.samples.size() / 2;
        const double seconds = static_cast<double>(frames) / s.rate;
        EXPECT_GE(seconds, 60.0) << name;
        EXPECT_LE(seconds, 120.0) << name;
        EXPECT_LT(peakOf(s), 32700) << name;
        EXPECT_GT(peakOf(s), 16000) << name;
        lengths.push_back(frames);
        // The step from the last frame back to the first is an ordinary step of the music: no
        // larger than most steps anywhere, nor than the steps within 10 ms either side of it.
        for (int c = 0; c < 2; ++c) {
            auto at = [&](size_t frame) { return static_cast<int>(s.samples[frame * 2 + c]); };
            // A step is the jump between two consecutive samples of one channel. The channels are
            // judged separately, since a click in one could hide behind the other.
            std::vector<int> steps;
            for (size_t i = 1; i < frames; ++i)
                steps.push_back(std::abs(at(i) - at(i - 1)));
            // The 99th percentile stands for a large but still ordinary step. The maximum would be
            // a weaker measure, because a single loud attack would raise it.
            std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
            const int usual = steps[steps.size() * 99 / 100];
            int nearby = 0;
            // At 44100 frames a second 441 frames are 10 ms. Both differences stay within the
            // track, so the seam itself never enters its own yardstick.
            for (size_t k = 1; k < 441; ++k)
                nearby = std::max(
                    {nearby, std::abs(at(k) - at(k - 1)), std::abs(at(frames - k) - at(frames - k - 1))});
            // When the track loops, frame 0 follows directly on the last frame; this is the step
            // the listener gets at that point.
            const int seam = std::abs(at(0) - at(frames - 1));
            EXPECT_LE(seam, usual) << name << " channel " << c;
            // The seam must stay clear of the largest step close by: if that is 400, at most 300
            // is allowed. In a quiet passage this is stricter than the limit for the whole track.
            EXPECT_LE(seam, nearby * 3 / 4) << name << " channel " << c;
        }
        // No gap and no jump in level: the last and first fifths of a second are alike in loudness.
        auto loudness = [&](size_t first) {
            double sum = 0;
            for (size_t i = first; i < first + 8820; ++i)
                sum += std::abs(s.samples[i * 2]) + std::abs(s.samples[i * 2 + 1]);
            return sum / 17640;
        };
        const double head = loudness(0), tail = loudness(frames - 8820);
        // The lower bound rules out silence at either end. It also gives the ratio below a
        // sensible divisor.
        EXPECT_GT(std::min(head, tail), 500) << name;
        EXPECT_LT(std::max(head, tail) / std::min(head, tail), 3.0) << name;
    }
    // Each track has a length of its own.
    std::sort(lengths.begin(), lengths.end());
    // adjacent_find compares neighbours only, so equal lengths are found just because the list was
    // sorted first.
    EXPECT_EQ(std::adjacent_find(lengths.begin(), lengths.end()), lengths.end());
}

// A decoded sound as the meters read it.
struct Measured {
    // The signal is given a pointer into this vector, so the vector must live as long as the
    // signal and must not be resized. A copy of the struct would still point into the original's
    // samples.
    std::vector<float> samples;
    SoundMeasures::Signal signal;
    explicit Measured(const DecodedSound& s) : samples(s.samples.begin(), s.samples.end()) {
        // Dividing by 32768 maps the 16-bit range to -1 up to just below 1; 16384 becomes 0.5.
        for (float& v : samples)
            v /= 32768.0f;
        // A sound that failed to load may have no channels. Dividing by at least 1 then gives 0
        // frames, which the tests catch with their first assertion.
        signal = {samples.data(), samples.size() / std::max(s.channels, 1), s.channels, s.rate};
    }
};

TEST(DataSetSounds, EffectsAreCleanMasteredByRoleAndApart) {
    std::map<std::string, double> loudness;
    std::vector<std::pair<std::string, SoundMeasures::Bands>> bands;
    std::map<std::string, double> lowShare;
    for (const DataSet::File* file : filesOf(DataSet::Kind::effect)) {
        const std::string name = file->name;
        const Measured m(sound(name));
        ASSERT_GT(m.signal.frames, 0u) << name;
        EXPECT_LT(SoundMeasures::dcDbfs(m.signal), -60) << name;
        // Under the mixer's limiter, so a single effect plays exactly as written.
        EXPECT_LT(SoundMeasures::peakDbfs(m.signal), -1.0) << name;
        const SoundMeasures::Edges ends = SoundMeasures::edges(m.signal, 0.0005);
        EXPECT_LT(ends.start, -12) << name << " starts without a fade";
        EXPECT_LT(ends.end, -12) << name << " stops without a fade";
        // Loudness is kept by file name for the comparisons after the loop. The names written
        // there must match the data set exactly, since operator[] makes a 0 for an unknown name
        // instead of failing.
        loudness[name] = SoundMeasures::loudness(m.signal).momentaryMax;
        const SoundMeasures::Spectrum energy = SoundMeasures::spectrum(m.signal);
        // The part of the energy below 500 Hz, a share of the whole and so independent of how loud
        // the effect is.
        lowShare[name] = energy.share(0, 500);
        bands.emplace_back(name, SoundMeasures::thirdOctaveBands(energy));
    }
    // What the player must not miss is louder than what plays all the time.
    for (const char* loud : {"explodebug.ogg", "bomb.ogg", "bonus.ogg", "levelcleared.ogg"})
        for (const char* quiet : {"shoot1.ogg", "shoot3.ogg", "optionselected.ogg", "tutorial.ogg"})
            EXPECT_GT(loudness[loud], loudness[quiet] + 1) << loud << " against " << quiet;
    // The power shot is the bigger gun: louder, and with more of its weight low.
    EXPECT_GT(loudness["shoot3.ogg"], loudness["shoot1.ogg"] + 1);
    // The shares are compared as a ratio, so this asks for a deeper character and not just for
    // more volume.
    EXPECT_GT(lowShare["shoot3.ogg"], 2 * lowShare["shoot1.ogg"]);
    // Each pair is compared once, as j starts behind i. The band profiles must correlate below
    // 0.8, so no two effects have nearly the same balance of low and high.
    for (size_t i = 0; i < bands.size(); ++i)
        for (size_t j = i + 1; j < bands.size(); ++j)
            EXPECT_LT(SoundMeasures::correlation(bands[i].second, bands[j].second), 0.8)
                << bands[i].first << " sounds like " << bands[j].first;
}

TEST(DataSetSounds, TracksShareOneLoudnessAndAreBrightCleanAndDynamic) {
    std::vector<double> integrated;
    for (const DataSet::File* file : filesOf(DataSet::Kind::music)) {
        const char* name = file->name;
        const Measured m(music(name));
        ASSERT_GT(m.signal.frames, 0u) << name;
        const SoundMeasures::Loudness level = SoundMeasures::loudness(m.signal);
        const SoundMeasures::Spectrum energy = SoundMeasures::spectrum(m.signal);
        // Collected per track and compared only after the loop, because the rule is about the
        // spread between tracks and not about a fixed level.
        integrated.push_back(level.integrated);
        EXPECT_GE(level.range, 6) << name;
        // The upper limit of 1e9 lies beyond any audible or stored frequency and so means
        // everything from 4000 Hz up.
        EXPECT_GE(energy.share(4000, 1e9), 0.03) << name;
        // Energy below 20 Hz is inaudible and only uses up headroom, so it is held under one
        // percent.
        EXPECT_LT(energy.share(0, 20), 0.01) << name;
        EXPECT_LT(SoundMeasures::dcDbfs(m.signal), -60) << name;
        EXPECT_LT(SoundMeasures::peakDbfs(m.signal), -1.0) << name;
    }
    // The loudest and the quietest track may differ by less than 0.5, so a change of track does
    // not sound like a change of volume.
    EXPECT_LT(*std::max_element(integrated.begin(), integrated.end()) -
                  *std::min_element(integrated.begin(), integrated.end()),
              0.5);
}

std::vector<char> fileBytes(const std::string& path) {
    // Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
    // vector and no error, so callers have to check the size where it matters.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(DataSetText, PhrasesAreManyShortAndDistinct) {
    std::ifstream in(STAGE + "/violentphrases.txt", std::ios::binary);
    ASSERT_TRUE(in);
    std::vector<std::string> phrases;
    // getline drops the line feed, so the length check adds it back: the longest phrase that
    // passes has 87 characters, 87 + 1 = 88. Binary mode leaves a carriage return in the line,
    // where the search can find it.
    for (std::string line; std::getline(in, line);) {
        EXPECT_FALSE(line.empty());
        EXPECT_EQ(line.find('\r'), std::string::npos);
        // The game reads at most 89 characters, the line feed included.
        EXPECT_LT(line.size() + 1, 89u) << line;
        phrases.push_back(line);
    }
    EXPECT_GE(phrases.size(), 40u);
    // Sorting brings equal phrases next to each other, the only place where adjacent_find looks.
    std::sort(phrases.begin(), phrases.end());
    EXPECT_EQ(std::adjacent_find(phrases.begin(), phrases.end()), phrases.end());
}

TEST(DataSetText, FontIsTheCopiedPlayFontWithItsLicence) {
    const std::vector<char> font = fileBytes(STAGE + "/data/gfx/fonts/Adventure Subtitles.ttf");
    // This must come before the comparison: two unreadable files would both give empty vectors and
    // count as equal.
    ASSERT_GT(font.size(), 10000u);
    // Compares byte for byte with the font installed on the system, so the test needs that font at
    // this path on the machine it runs on.
    EXPECT_EQ(font, fileBytes("/usr/share/fonts/truetype/play/Play-Regular.ttf"));
    const std::vector<char> licence = fileBytes(STAGE + "/data/gfx/fonts/OFL.txt");
    EXPECT_NE(std::search(licence.begin(), licence.end(), std::begin("OPEN FONT LICENSE"),
                          std::end("OPEN FONT LICENSE") - 1),
              licence.end());
}

} // namespace
