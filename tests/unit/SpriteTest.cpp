// Sprites: loading, the draw call they make, sharing, scaled bounds and the shared tint.
#include "render/Sprite.h"

#include "TestPictures.h"
#include "kit/Kit.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// Checks Sprite through its fields and through the draw calls the headless kit holds until a frame
// is presented. Setup writes two pictures into a scratch directory and presents a frame, so each
// test starts with no pending draws. Reading them with pictureDraws() does not consume them, so a
// test that looks for new draws after earlier ones has to flush in between.
class SpriteTest : public ::testing::Test {
  protected:
    void SetUp() override {
        data.picture("pic64.tga", 64, 64);
        data.picture("wide.tga", 47, 54);
        flushDraws();
    }
    // Present a frame so that only this test's draws are pending.
    static void flushDraws() {
        // A throwaway window will do, because the pending draws are kept by the kit and not by the
        // window.
        KitWindow window;
        window.presentFrame(false, false);
    }
    ScratchData data;
};

TEST_F(SpriteTest, LoadTakesTheWholePictureAndLeavesTheSettings) {
    Sprite sprite;
    // Set to something other than the default before loading, so that a reset by load() would
    // show.
    sprite.scale = 3.0f;
    ASSERT_TRUE(sprite.load("pic64.tga"));
    EXPECT_NE(sprite.graphic, nullptr);
    EXPECT_EQ(sprite.fileName, "pic64.tga");
    EXPECT_EQ(sprite.srcX, 0);
    EXPECT_EQ(sprite.srcY, 0);
    EXPECT_EQ(sprite.srcWidth, 64);
    EXPECT_EQ(sprite.srcHeight, 64);
    EXPECT_FALSE(sprite.shared);
    EXPECT_FALSE(sprite.tinted);
    EXPECT_EQ(sprite.scale, 3.0f); // loading does not touch the drawing settings
    EXPECT_EQ(sprite.angle, 0.0f);
    EXPECT_EQ(sprite.alpha, 1.0f);
}

TEST_F(SpriteTest, ReloadReplacesThePictureAndAMissingFileLeavesNone) {
    Sprite sprite;
    ASSERT_TRUE(sprite.load("pic64.tga"));
    ASSERT_TRUE(sprite.load("wide.tga"));
    EXPECT_EQ(sprite.srcWidth, 47);
    EXPECT_EQ(sprite.srcHeight, 54);
    sprite.draw(0, 0);
    ASSERT_EQ(pictureDraws().size(), 1u);
    // The kit records a path, so the name is searched for instead of compared whole.
    EXPECT_NE(pictureDraws()[0].picture.find("wide.tga"), std::string::npos);

    EXPECT_FALSE(sprite.load("missing.tga"));
    // After a failed reload the null graphic is what tells: name and size still describe wide.tga.
    EXPECT_EQ(sprite.graphic, nullptr);
    EXPECT_EQ(sprite.fileName, "wide.tga"); // a failed load leaves the other fields alone
    EXPECT_EQ(sprite.srcWidth, 47);
    // Drops the draw of wide.tga made above, which would otherwise still be pending and fail the
    // check.
    flushDraws();
    sprite.draw(5, 5);
    EXPECT_TRUE(pictureDraws().empty());
}

TEST_F(SpriteTest, UndecodablePictureStillMakesAGraphicOfNoSize) {
    data.text("garbage.tga", "this is not a picture at all");
    Sprite sprite;
    // A file that exists but cannot be decoded counts as loaded, unlike a missing one, so callers
    // that need pixels must look at the size too.
    EXPECT_TRUE(sprite.load("garbage.tga"));
    EXPECT_NE(sprite.graphic, nullptr);
    EXPECT_EQ(sprite.srcWidth, 0);
    EXPECT_EQ(sprite.srcHeight, 0);
}

TEST_F(SpriteTest, DrawHandsTheKitItsRectangleAndSettingsInOrder) {
    Sprite sprite;
    ASSERT_TRUE(sprite.load("pic64.tga"));
    sprite.setSourceRect(10, 20, 30, 40);
    sprite.angle = 45.0f;
    sprite.scale = 2.5f;
    sprite.alpha = 0.25f;
    sprite.flipX = true;
    sprite.pivotX = -3.0f;
    sprite.pivotY = 7.0f;
    sprite.draw(-12, 34);
    const auto draws = pictureDraws();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].op, HeadlessKit::Op::RegionEx);
    // The source rectangle goes over as corners, not as a size: 10 + 30 = 40 and 20 + 40 = 60.
    // Position, angle, scale, alpha, flipX as 1 and the pivot follow.
    const float expected[13] = {10, 20, 40, 60, -12, 34, 45, 2.5f, 0.25f, 1, 0, -3, 7};
    for (int i = 0; i < 13; ++i)
        EXPECT_EQ(draws[0].args[i], expected[i]) << "argument " << i;
}

TEST_F(SpriteTest, NoOpacityOrNoZoomDrawsNothing) {
    Sprite sprite;
    ASSERT_TRUE(sprite.load("pic64.tga"));
    sprite.alpha = 0.0f;
    sprite.draw(0, 0);
    // Made opaque again so that the second draw is stopped by the zero scale alone.
    sprite.alpha = 1.0f;
    sprite.scale = 0.0f;
    sprite.draw(0, 0);
    EXPECT_TRUE(pictureDraws().empty());
}

TEST_F(SpriteTest, CopiesShareThePictureAndOutliveNothing) {
    // Held by pointer so that the owner can be deleted at a chosen point, after its copies.
    auto owner = std::make_unique<Sprite>();
    ASSERT_TRUE(owner->load("pic64.tga"));
    owner->angle = 30.0f;
    {
        Sprite copy;
        owner->copyTo(copy);
        EXPECT_TRUE(copy.shared);
        EXPECT_EQ(copy.graphic, owner->graphic);
        EXPECT_EQ(copy.angle, 30.0f);
        EXPECT_EQ(copy.srcWidth, 64);
        Sprite second;
        copy.copyTo(second); // a copy of a copy belongs to the same owner
        EXPECT_EQ(second.graphic, owner->graphic);
        // The rectangle belongs to each sprite, so narrowing the copy to 8 by 8 leaves the owner's
        // 64.
        copy.setSourceRect(0, 0, 8, 8);
        EXPECT_EQ(owner->srcWidth, 64);
    }
    owner->draw(1, 2); // the copies are gone, the picture is not
    EXPECT_EQ(pictureDraws().size(), 1u);
    // Deleting the owner deletes the picture; the leak checker of the sanitizer build holds
    // the other half of this promise.
    owner.reset();
}

TEST_F(SpriteTest, TintIsTheSharedPicturesStateUntilSomeoneSetsTheirOwn) {
    Sprite owner;
    ASSERT_TRUE(owner.load("pic64.tga"));
    // Declared after the owner and so destroyed before it, as sprites that borrow its picture must
    // be.
    Sprite shadow, plain, restored;
    owner.copyTo(shadow);
    owner.copyTo(plain);
    owner.copyTo(restored);
    shadow.setColor(0, 0, 0, 0.5f);
    // White is set here before the shadow draws, yet the plain copy still comes out black: a
    // colour reaches the shared picture when its sprite is drawn, not when it is set. The order of
    // the three draws therefore matters.
    restored.setColor(1, 1, 1, 1);
    shadow.draw(0, 0);
    plain.draw(0, 0);
    restored.draw(0, 0);
    const auto draws = pictureDraws();
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_EQ(draws[1].tint[0], 0.0f);
    EXPECT_EQ(draws[1].tint[3], 0.5f); // the untinted copy inherits the shadow's black
    EXPECT_EQ(draws[2].tint[0], 1.0f);
    EXPECT_EQ(draws[2].tint[3], 1.0f);
}

TEST_F(SpriteTest, ScaledBoundsCentreTheZoomOnTheUnzoomedRectangle) {
    struct Case {
        int width, height;
        float scale, x, y;
        Bounds expected;
    };
    // The middle stays put while the size scales. For 64 at scale 2 and x 100, the middle is 132
    // and half of 128 goes off, giving 68. For 47 at x 10, the integer half is 23 and the exact
    // half 23.5, giving 9.5.
    const Case cases[] = {
        {64, 64, 2.0f, 100, 50, {68, 18, 128, 128}},
        {64, 64, 1.0f, 100, 50, {100, 50, 64, 64}},
        {47, 54, 1.0f, 10, 0, {9.5f, 0, 47, 54}}, // the odd width halves by integer division
        {64, 64, 0.5f, 0, 0, {16, 16, 32, 32}},
    };
    for (const Case& c : cases) {
        Sprite sprite;
        // No picture is loaded, as the bounds need only the source rectangle and the scale.
        sprite.setSourceRect(0, 0, c.width, c.height);
        sprite.scale = c.scale;
        const Bounds b = sprite.scaledBounds(c.x, c.y);
        EXPECT_EQ(b.left, c.expected.left) << c.width << " at scale " << c.scale;
        EXPECT_EQ(b.top, c.expected.top);
        EXPECT_EQ(b.width, c.expected.width);
        EXPECT_EQ(b.height, c.expected.height);
    }
}

} // namespace
