// The per-tick fader: its steps, when it counts as done, and the jump of reset, as the window sees them.
#include "game/ScreenFader.h"

#include "base/Globals.h"
#include "kit/Kit.h"
#include "kit/headless/HeadlessKit.h"

#include <gtest/gtest.h>

namespace {

class ScreenFaderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        saved = gameWindow;
        gameWindow = &window;
    }
    void TearDown() override { gameWindow = saved; }
    KitWindow window;
    KitWindow* saved = nullptr;
};

TEST_F(ScreenFaderTest, FadesInAndOutByItsStepAndStopsAtTheEnd) {
    ScreenFader fader(4);
    fader.level = 0.0f;
    EXPECT_FALSE(fader.isDone());
    for (int i = 0; i < 4; ++i)
        fader.update();
    EXPECT_EQ(fader.level, 1.0f);
    EXPECT_EQ(HeadlessKit::fadeLevel(), 1.0f);
    EXPECT_TRUE(fader.isDone());
    fader.update(); // nothing more to do: the level stays
    EXPECT_EQ(fader.level, 1.0f);

    fader.fadingOut = true;
    EXPECT_FALSE(fader.isDone());
    fader.update();
    EXPECT_EQ(HeadlessKit::fadeLevel(), 0.75f);
    fader.reset(); // straight to the end of the fade out
    EXPECT_EQ(fader.level, 0.0f);
    EXPECT_EQ(HeadlessKit::fadeLevel(), 0.0f);
    EXPECT_TRUE(fader.isDone());
}

TEST_F(ScreenFaderTest, ResetDuringAFadeInGivesFullBrightnessAtOnce) {
    ScreenFader fader(60);
    fader.step = 0.005f;
    fader.level = 0.0f;
    fader.update();
    EXPECT_EQ(HeadlessKit::fadeLevel(), 0.005f);
    fader.reset();
    EXPECT_EQ(fader.level, 1.0f);
    EXPECT_EQ(HeadlessKit::fadeLevel(), 1.0f);
    EXPECT_TRUE(fader.isDone());
}

} // namespace
