// The picture cache: one load per exact name, failures cached too, callers share the entry.
#include "render/TextureCache.h"

#include "TestPictures.h"

#include <gtest/gtest.h>

namespace {

class TextureCacheTest : public ::testing::Test {
  protected:
    void SetUp() override { data.picture("gfx/enemy0.tga", 256, 192); }
    ScratchData data;
    TextureCache cache;
};

TEST_F(TextureCacheTest, OneNameIsLoadedOnceAndSharedByEveryCaller) {
    Sprite* first = cache.get("gfx\\enemy0.tga");
    ASSERT_NE(first->graphic, nullptr);
    data.remove("gfx/enemy0.tga"); // the second call must not need the file
    Sprite* second = cache.get("gfx\\enemy0.tga");
    EXPECT_EQ(second, first);
    EXPECT_NE(second->graphic, nullptr);
    EXPECT_EQ(second->srcWidth, 256);
    // What one caller changes in the entry, every later caller receives.
    first->setSourceRect(64, 0, 64, 64);
    EXPECT_EQ(cache.get("gfx\\enemy0.tga")->srcX, 64);
}

TEST_F(TextureCacheTest, DifferentWritingsOfOneFileAreDifferentEntries) {
    data.picture("gfx/Enemy0.tga", 256, 192);
    Sprite* backslash = cache.get("gfx\\enemy0.tga");
    Sprite* slash = cache.get("gfx/enemy0.tga");
    Sprite* capital = cache.get("gfx\\Enemy0.tga");
    EXPECT_NE(backslash, slash);
    EXPECT_NE(backslash, capital);
    EXPECT_NE(backslash->graphic, slash->graphic);
    EXPECT_NE(backslash->graphic, capital->graphic);
    EXPECT_NE(capital->graphic, nullptr);
}

TEST_F(TextureCacheTest, AMissingFileIsCachedAsAnEmptySpriteAndNeverRetried) {
    Sprite* missing = cache.get("gfx\\later.tga");
    EXPECT_EQ(missing->graphic, nullptr);
    EXPECT_EQ(missing->srcWidth, 0);
    EXPECT_EQ(missing->srcHeight, 0);
    data.picture("gfx/later.tga", 32, 32); // appears too late: the failure stays cached
    Sprite* again = cache.get("gfx\\later.tga");
    EXPECT_EQ(again, missing);
    EXPECT_EQ(again->graphic, nullptr);
}

} // namespace
