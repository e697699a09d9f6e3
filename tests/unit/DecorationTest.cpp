// Background and fog tiling around the camera, the fog's drawn look, and the explosion's run.
#include "PlayfieldFixture.h"

#include "game/Background.h"
#include "game/Explosion.h"
#include "game/Fog.h"

#include <algorithm>

namespace {

using playfield::Playfield;
using playfield::sounds;

// Puts the background, fog and explosion pictures on disk before the shared playfield is set up,
// and measures from the viewport's draw queue what a draw call covered. Tests move the camera
// through cameraX and cameraY, and reseed the generator to replay the draws behind a random
// choice.
class Decoration : public Playfield {
  protected:
    void SetUp() override {
        // Written before the base SetUp, so whatever that loads finds the files already there.
        for (int i = 1; i <= 4; ++i)
            playfield::writePicture("backgrd" + std::to_string(i) + ".tga", 256, 128);
        playfield::writePicture("fog512.tga", 512, 512);
        playfield::writePicture("care.tga", 400, 480);
        Playfield::SetUp();
    }

    // The world rectangle that the queued tiles of one picture size cover, and how many there are.
    struct Cover {
        int left, top, right, bottom;
        std::size_t tiles;
    };
    // Takes the extremes over the whole queue without checking an entry's size, so the queue must
    // hold only tiles of the given size. An empty queue gives zero tiles and a left edge greater
    // than the right.
    Cover queuedCover(int width, int height) const {
        // The edges start inverted at plus and minus 2^30, so the first entry replaces all four.
        Cover cover{1 << 30, 1 << 30, -(1 << 30), -(1 << 30), viewport->drawQueue.size()};
        for (std::size_t i = 0; i < viewport->drawQueue.size(); ++i) {
            const DrawEntry& entry = viewport->drawQueue[i];
            cover.left = std::min(cover.left, entry.x);
            cover.top = std::min(cover.top, entry.y);
            cover.right = std::max(cover.right, entry.x + width);
            cover.bottom = std::max(cover.bottom, entry.y + height);
        }
        return cover;
    }
};

struct Camera {
    float x, y;
};
// Includes negative and fractional positions, and (255, 127), the last pixel of the first 256 by
// 128 tile.
const Camera cameras[] = {{0, 0}, {-100, -50}, {-300, -200}, {1000.5f, 700.25f}, {2900, 1900}, {255, 127}};

TEST_F(Decoration, BackgroundCoversTheScreenWherever) {
    // Tiles smaller than the screen, and the game's own, larger than it.
    const struct {
        // A null file keeps the 256 by 128 picture written in SetUp.
        const char* file;
        int width, height;
    } tiles[] = {{nullptr, 256, 128}, {"tile1024.tga", 1024, 1024}};
    for (const auto& tile : tiles) {
        Background background;
        if (tile.file != nullptr) {
            playfield::writePicture(tile.file, tile.width, tile.height);
            // Only the chosen picture is replaced, as that is the one whose size the counts below
            // rely on.
            background.pictures[background.chosen].load(std::string("data\\gfx\\") + tile.file);
        }
        for (const auto& camera : cameras) {
            cameraX = camera.x;
            cameraY = camera.y;
            // Without this the tiles of earlier cameras would add to the count and widen the
            // cover.
            viewport->drawQueue.clear();
            background.draw();
            const Cover cover = queuedCover(tile.width, tile.height);
            // Integer division: 256 by 128 tiles give (3 + 3) * (4 + 3) = 42, and 1024 by 1024
            // tiles give 3 * 3 = 9.
            EXPECT_EQ(cover.tiles,
                      static_cast<std::size_t>((800 / tile.width + 3) * (600 / tile.height + 3)));
            EXPECT_LE(cover.left, camera.x) << tile.width;
            EXPECT_LE(cover.top, camera.y) << tile.width;
            EXPECT_GE(cover.right, camera.x + 800) << tile.width;
            EXPECT_GE(cover.bottom, camera.y + 600) << tile.width;
            // Tiles sit on the world's grid.
            EXPECT_EQ(viewport->drawQueue[0].x % tile.width, 0);
            // The remainder of a negative multiple is also 0, so the check holds for cameras left
            // of or above the origin.
            EXPECT_EQ(viewport->drawQueue[0].y % tile.height, 0);
        }
    }
}

TEST_F(Decoration, BackgroundPictureIsTheFirstDraw) {
    // Each seed's first draw picks the picture: draw mod 4.
    for (uint32_t seed = 1; seed <= 8; ++seed) {
        seedRandom(seed);
        const int expected = randomNext() % 4;
        // Seeding again replays the same draw for the constructor, which must therefore pick its
        // picture before drawing anything else.
        seedRandom(seed);
        Background background;
        EXPECT_EQ(background.chosen, expected);
    }
}

TEST_F(Decoration, FogCoversTheScreenAndShiftsWithItsScroll) {
    Fog fog;
    // The fractions are cut off when tiles are placed: 100.7 moves them by 100 and 30.2 by 30.
    fog.scrollX = 100.7f;
    fog.scrollY = 30.2f;
    cameraX = 1000.0f;
    cameraY = 600.0f;
    fog.draw();
    const Cover cover = queuedCover(512, 512);
    // (1 + 4) * (1 + 3) = 20 tiles.
    EXPECT_EQ(cover.tiles, std::size_t{(800 / 512 + 4) * (600 / 512 + 3)});
    // Columns start two tiles left of the camera's tile, rows one above it, both moved by the scroll.
    EXPECT_EQ(cover.left, 512 - 1024 + 100);
    // The camera's tile starts at 512 on both axes, since 1000 / 512 and 600 / 512 are both 1.
    // That puts the left edge at -412 and the top at 30.
    EXPECT_EQ(cover.top, 512 - 512 + 30);
    EXPECT_GE(cover.right, 1800);
    EXPECT_GE(cover.bottom, 1200);
}

TEST_F(Decoration, FogScrollStaysWithinThePicture) {
    Fog fog;
    struct Case {
        float scroll, drift, after;
    };
    // 511.9 + 0.5 = 512.4 wraps to 0.4, and 0.1 - 0.26 = -0.16 wraps to 511.84. Exactly 512 stays,
    // so the wrap happens only beyond the picture's size.
    const Case cases[] = {
        {511.9f, 0.5f, 0.4f}, {0.1f, -0.26f, 511.84f}, {512.0f, 0.0f, 512.0f}, {10.0f, 0.74f, 10.74f}};
    for (const auto& c : cases) {
        fog.scrollX = c.scroll;
        fog.driftX = c.drift;
        fog.scrollY = c.scroll;
        fog.driftY = c.drift;
        fog.update();
        EXPECT_NEAR(fog.scrollX, c.after, 1e-3f) << c.scroll << " + " << c.drift;
        EXPECT_NEAR(fog.scrollY, c.after, 1e-3f);
    }
}

// The first seed whose first draw gives this remainder mod 100.
uint32_t seedWithFirstDraw(int remainder) {
    // The loop has no upper bound, so the remainder must be one that some seed's first draw can
    // give.
    for (uint32_t seed = 1;; ++seed) {
        seedRandom(seed);
        // The matching draw is already used up here, so a caller has to seed again with the result
        // to get it.
        if (randomNext() % 100 == remainder) return seed;
    }
}

TEST_F(Decoration, FogDriftNeverStandsStill) {
    struct Case {
        int draw;
        float drift;
    };
    // The drift is (draw - 50) * 0.01, pushed a further 0.25 away from zero, with 50 counted as
    // positive. Draw 49 gives -0.01 - 0.25 = -0.26, so the speed never falls below 0.25.
    const Case cases[] = {{50, 0.25f}, {49, -0.26f}, {0, -0.75f}, {99, 0.74f}, {51, 0.26f}};
    Fog fog;
    for (const auto& c : cases) {
        seedRandom(seedWithFirstDraw(c.draw));
        fog.randomize();
        EXPECT_NEAR(fog.driftX, c.drift, 1e-6f) << "draw " << c.draw;
    }
}

TEST_F(Decoration, FogLookTakesSixDrawsInOrder) {
    seedRandom(77);
    // Six draws for the look and a seventh to show where the generator stands afterwards.
    int draws[7];
    for (int& draw : draws)
        draw = randomNext();
    // Reseeded before the fog is constructed, so a draw made by the constructor would shift the
    // values and fail the test.
    seedRandom(77);
    Fog fog;
    fog.randomize();
    // draws[0] went to driftX, so the vertical drift uses the second draw.
    EXPECT_NEAR(fog.driftY, (draws[1] % 100 - 50) * 0.01f + (draws[1] % 100 >= 50 ? 0.25f : -0.25f), 1e-6f);
    EXPECT_TRUE(fog.picture.tinted);
    // Opacity ranges from 0.5 to 0.99, the colour parts below from 0.8 to 0.99.
    EXPECT_NEAR(fog.picture.tintA, (draws[2] % 50) * 0.01f + 0.5f, 1e-6f);
    EXPECT_NEAR(fog.picture.tintR, (draws[3] % 20) * 0.01f + 0.8f, 1e-6f);
    EXPECT_NEAR(fog.picture.tintG, (draws[4] % 20) * 0.01f + 0.8f, 1e-6f);
    EXPECT_NEAR(fog.picture.tintB, (draws[5] % 20) * 0.01f + 0.8f, 1e-6f);
    EXPECT_EQ(randomNext(), draws[6]); // and no more than six
}

TEST_F(Decoration, ExplosionShowsTwentyNineFramesTwoTicksEachThenGoes) {
    // The position is cut towards zero, so -3.2 becomes -3 and not -4.
    auto* explosion = new Explosion(10.7f, -3.2f, 0.0f, 1.0f, 1.0f);
    game.addChild(explosion);
    EXPECT_EQ(explosion->x, 10);
    EXPECT_EQ(explosion->y, -3);
    int ticks = 0;
    // The limit of 100 ends the loop if the explosion never leaves. The pointer is read only at
    // ticks 2, 3 and 56, while it is still a child of the game.
    while (game.hasChildNamed("explosion") && ticks < 100) {
        tick();
        ++ticks;
        if (ticks == 2) {
            EXPECT_EQ(explosion->frame, 1);
        }
        if (ticks == 3) {
            EXPECT_EQ(explosion->frame, 1);
        }
        if (ticks == 56) {
            EXPECT_EQ(explosion->frame, 28);
        }
    }
    // 29 frames of two ticks make 58; frame 28, the last one shown, comes up at tick 56.
    EXPECT_EQ(ticks, 58);
}

TEST_F(Decoration, ExplosionFramesFadeInTheirColour) {
    Explosion explosion(0, 0, 1.0f, 0.5f, 0.25f);
    struct Case {
        int frame;
        int srcX, srcY;
        float alpha;
    };
    // The sheet has five columns of 80 pixels, so frame 7 is column 2, row 1, at (160, 80).
    // Opacity is 1 - frame / 30, which gives 23 / 30 for frame 7.
    const Case cases[] = {
        {0, 0, 0, 1.0f}, {7, 160, 80, 0.76666665f}, {28, 240, 400, 0.06666666f}, {29, 320, 400, 0.0333333f}};
    for (const auto& c : cases) {
        const Sprite& frame = explosion.frames[c.frame];
        EXPECT_EQ(frame.srcX, c.srcX);
        EXPECT_EQ(frame.srcY, c.srcY);
        EXPECT_EQ(frame.srcWidth, 80);
        EXPECT_NEAR(frame.tintA, c.alpha, 1e-5f) << "frame " << c.frame;
        EXPECT_EQ(frame.tintR, 1.0f);
        EXPECT_EQ(frame.tintG, 0.5f);
        EXPECT_EQ(frame.tintB, 0.25f);
    }
}

TEST_F(Decoration, ExplosionsSoundOnceEachAndDrawAtTheirScale) {
    Explosion small(100, 200, 1, 1, 1);
    Explosion second(0, 0, 1, 1, 1);
    Explosion bomb(300, 400, 1, 1, 1);
    // The scale is set after construction and still reaches the queued sprite, so it is read at
    // draw time.
    bomb.scale = 7.0f;
    // The sounds come from construction alone, as nothing has been ticked or drawn yet.
    EXPECT_EQ(sounds(), (std::vector<std::string>{"explodebug.ogg", "explodebug.ogg", "explodebug.ogg"}));
    bomb.draw();
    // A single entry, so an explosion queues no shadow.
    ASSERT_EQ(viewport->drawQueue.size(), 1u);
    EXPECT_EQ(viewport->drawQueue[0].x, 300);
    EXPECT_EQ(viewport->drawQueue[0].y, 400);
    EXPECT_EQ(viewport->drawQueue[0].sprite.scale, 7.0f);
}

} // namespace
