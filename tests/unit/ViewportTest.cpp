// The torus world: wrapping, the camera, and the queue drawn across the seams.
#include "render/Viewport.h"

#include "TestPictures.h"
#include "kit/Kit.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

class ViewportTest : public ::testing::Test {
  protected:
    void SetUp() override {
        data.picture("pic64.tga", 64, 64);
        ASSERT_TRUE(picture.load("pic64.tga"));
        present();
    }
    void TearDown() override { followTarget = FollowTarget{}; }
    void present() { window.presentFrame(false, false); }
    // Screen positions of the draws the viewport makes for what was queued.
    std::vector<std::pair<int, int>> drawnAt() {
        present();
        viewport.draw();
        std::vector<std::pair<int, int>> at;
        for (const auto& call : pictureDraws())
            at.emplace_back(static_cast<int>(call.args[4]), static_cast<int>(call.args[5]));
        return at;
    }
    void camera(float x, float y) {
        cameraX = x;
        cameraY = y;
    }
    using Places = std::vector<std::pair<int, int>>;

    ScratchData data;
    KitWindow window;
    Sprite picture;
    Viewport viewport;
};

TEST(WrapPosition, FoldsIntoTheClosedWorldRectangle) {
    struct Case {
        float x, y, expectedX, expectedY;
    };
    const Case cases[] = {
        {-1, 5, 3071, 5}, {3073, 2049, 1, 1},       {-6145, 0, 3071, 0},
        {0, 0, 0, 0},     {3072, 2048, 3072, 2048}, {9216.5f, -4096, 0.5f, 0},
    };
    for (const Case& c : cases) {
        float x = c.x, y = c.y;
        wrapPosition(&x, &y);
        EXPECT_EQ(x, c.expectedX) << c.x << ", " << c.y;
        EXPECT_EQ(y, c.expectedY) << c.x << ", " << c.y;
    }
}

TEST(WrapPosition, FarOffAndEndlessValuesReturnAtOnce) {
    // Subtracting one world size no longer changes such a float, so plain folding would spin.
    float x = 1e30f, y = -1e30f;
    wrapPosition(&x, &y);
    EXPECT_GE(x, 0.0f);
    EXPECT_LE(x, 3072.0f);
    EXPECT_GE(y, 0.0f);
    EXPECT_LE(y, 2048.0f);
    x = std::numeric_limits<float>::infinity();
    y = -std::numeric_limits<float>::infinity();
    wrapPosition(&x, &y); // returns, whatever it makes of a place that is nowhere
}

TEST_F(ViewportTest, CameraCentresTheTargetWithIntegerHalves) {
    float shipX = 400.0f, shipY = 500.0f;
    followTarget = FollowTarget{&shipX, &shipY, 47, 54};
    viewport.update();
    EXPECT_EQ(cameraX, 23.0f);
    EXPECT_EQ(cameraY, 227.0f);
    shipX = 0.5f;
    viewport.update();
    EXPECT_EQ(cameraX, -376.5f); // not wrapped: the seam copies cover the rest
}

TEST_F(ViewportTest, AnEntryAcrossTheSeamIsDrawnOnceAtItsImage) {
    camera(-100, 50);
    drawInWorld(picture, 3000, 100);
    EXPECT_EQ(drawnAt(), (Places{{28, 50}}));
}

TEST_F(ViewportTest, AtTheCornerOfFourSeamsEveryImageShows) {
    camera(-10, -10);
    drawInWorld(picture, 3050, 2030);
    // Near the world's top-left corner, the bottom-right corner shows through (+3072, +2048).
    EXPECT_EQ(drawnAt(), (Places{{-12, -8}}));
    camera(3040, 2020);
    drawInWorld(picture, 10, 10);
    drawInWorld(picture, 3050, 2030);
    // Near the bottom-right corner the first entry shows through (-3072, -2048), the second
    // directly; the queue's order holds.
    EXPECT_EQ(drawnAt(), (Places{{42, 38}, {10, 10}}));
}

TEST_F(ViewportTest, TheScreenEdgesAreInclusive) {
    camera(0, 0);
    drawInWorld(picture, 100, 600); // top row on screen row 600: still drawn
    drawInWorld(picture, 100, 601); // one more and it is not
    drawInWorld(picture, 800, 100); // same on the right
    drawInWorld(picture, 801, 100);
    drawInWorld(picture, -64, 100); // right edge touching the screen's left edge
    drawInWorld(picture, -65, 100);
    EXPECT_EQ(drawnAt(), (Places{{100, 600}, {800, 100}, {-64, 100}}));
}

TEST_F(ViewportTest, VisibilityIgnoresZoom) {
    camera(0, 0);
    picture.scale = 2.0f;
    drawInWorld(picture, -65, 100); // the zoomed picture would reach the screen; it is not drawn
    drawInWorld(picture, -64, 100);
    EXPECT_EQ(drawnAt(), (Places{{-64, 100}}));
}

TEST_F(ViewportTest, TheQueueHoldsCopiesAndIsEmptiedByTheDraw) {
    camera(0, 0);
    picture.angle = 10.0f;
    drawInWorld(picture, 1, 1);
    picture.angle = 20.0f;
    drawInWorld(picture, 2, 2);
    present();
    viewport.draw();
    const auto draws = pictureDraws();
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].args[6], 10.0f);
    EXPECT_EQ(draws[1].args[6], 20.0f);
    EXPECT_TRUE(drawnAt().empty()); // nothing left for the next frame
}

TEST_F(ViewportTest, TheCameraTruncatesTowardsZero) {
    camera(-0.5f, 10.75f);
    drawInWorld(picture, 100, 100);
    EXPECT_EQ(drawnAt(), (Places{{100, 90}}));
}

TEST_F(ViewportTest, ShadowGoesFirstInBlackAndTheSpriteComesBackInItsColours) {
    camera(0, 0);
    picture.setColor(1, 0, 0, 1);
    picture.alpha = 0.8f;
    drawInWorldShadowed(picture, 50, 60);
    EXPECT_TRUE(picture.tinted);
    EXPECT_EQ(picture.tintR, 1.0f);
    EXPECT_EQ(picture.tintG, 1.0f);
    present();
    viewport.draw();
    const auto draws = pictureDraws();
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].args[4], 60.0f);
    EXPECT_EQ(draws[0].args[5], 70.0f);
    EXPECT_EQ(draws[0].tint[0], 0.0f);
    EXPECT_EQ(draws[0].tint[3], 0.5f);
    EXPECT_EQ(draws[0].args[8], 0.8f); // the shadow keeps the sprite's own opacity
    EXPECT_EQ(draws[1].args[4], 50.0f);
    EXPECT_EQ(draws[1].tint[1], 1.0f);
    EXPECT_EQ(draws[1].tint[3], 1.0f);
}

} // namespace
