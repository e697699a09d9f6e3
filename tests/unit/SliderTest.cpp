// The slider's inclusive track box, its steps of 1/length, clamping and the knob's place.
#include "gui/Slider.h"
#include "kit/Kit.h"
#include "kit/headless/HeadlessKit.h"
#include "render/Sprite.h"

#include "DrawCapture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Drives a slider through the headless kit: a test sets the mouse and buttons, lets the slider
// update, and reads its value or the captured draw calls. With the slider at 330, 200 and the
// geometry given here, the track box runs from 350 to 571 across and 200 to 230 down, both ends
// included. The expected numbers below all follow from that box and the length of 221. The kit's
// state is global, so it is released before and after each test.
class SliderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        HeadlessKit::releaseAll();
        track.graphic = Kit::newGraphic();
        track.setSourceRect(0, 0, 256, 30);
        knob.graphic = Kit::newGraphic();
        knob.setSourceRect(0, 0, 21, 30);
        slider.trackSprite = &track;
        slider.knobSprite = &knob;
        slider.x = 330;
        slider.y = 200;
        slider.setGeometry(20, 221, -2);
        slider.setValue(0.5f);
    }
    void TearDown() override { HeadlessKit::releaseAll(); }

    void tick(int mx, int my, bool down) {
        HeadlessKit::setMouse(mx, my);
        HeadlessKit::setButtons(down, false);
        slider.update();
    }
    // The knob's left edge as drawn.
    float knobX() {
        // The capture must exist before the draw. The track is drawn first and the knob over it,
        // at y 200 - 2 = 198.
        DrawCapture capture;
        slider.draw();
        const auto calls = capture.of(HeadlessKit::Op::RegionEx);
        EXPECT_EQ(calls.size(), 2u);
        EXPECT_EQ(calls.at(0).graphic, track.graphic);
        EXPECT_EQ(calls.at(1).args[5], 198);
        return calls.at(1).args[4];
    }

    Sprite track, knob;
    Slider slider;
};

} // namespace

TEST_F(SliderTest, APressOnTheTrackSetsTheValue) {
    struct Case {
        int mx, my;
        float value;
    };
    // Both ends, the middle and two edge rows: 460 gives (460 - 350) / 221.
    const std::vector<Case> cases = {
        {350, 215, 0.0f},          {571, 215, 1.0f}, {460, 215, 110.0f / 221.0f}, {460, 200, 110.0f / 221.0f},
        {351, 230, 1.0f / 221.0f},
    };
    for (const Case& c : cases) {
        // Starts from a value that no case expects, so a press that is ignored cannot pass.
        slider.setValue(0.5f);
        tick(c.mx, c.my, true);
        EXPECT_EQ(slider.value, c.value) << c.mx << "," << c.my;
    }
}

TEST_F(SliderTest, PressesOutsideTheBoxLeaveTheValue) {
    // One pixel beyond the left, right, top and bottom edge in turn.
    const int outside[][2] = {{349, 215}, {572, 215}, {460, 199}, {460, 231}};
    for (const auto& point : outside) {
        tick(point[0], point[1], true);
        EXPECT_EQ(slider.value, 0.5f) << point[0] << "," << point[1];
    }
}

TEST_F(SliderTest, OnlyAHeldButtonMovesTheKnob) {
    tick(400, 215, false);
    EXPECT_EQ(slider.value, 0.5f);
    // 17 steps of 13 make 221, so the drag ends exactly on the right edge.
    for (int mx = 350; mx <= 571; mx += 13) {
        tick(mx, 215, true);
        EXPECT_EQ(slider.value, static_cast<float>(mx - 350) / 221.0f);
    }
    const float held = slider.value;
    tick(352, 215, false);
    tick(600, 215, true); // dragged out of the box: frozen where it was last inside
    EXPECT_EQ(slider.value, held);
}

TEST_F(SliderTest, SetValueClampsAndTheKnobCentresOnTheValue) {
    slider.setValue(1.5f);
    EXPECT_EQ(slider.value, 1.0f);
    // The knob is 21 wide and is drawn half of that, 10 whole pixels, left of its value's place.
    EXPECT_EQ(knobX(), 330 + 20 + 221 - 10);
    slider.setValue(-0.2f);
    EXPECT_EQ(slider.value, 0.0f);
    EXPECT_EQ(knobX(), 330 + 20 - 10);
    slider.setValue(110.0f / 221.0f);
    EXPECT_EQ(knobX(), 330 + 20 + 110 - 10);
}

// A missing knob also keeps the track from being drawn, though the track's own picture is there.
TEST_F(SliderTest, WithoutBothPicturesNothingIsDrawn) {
    slider.knobSprite = nullptr;
    DrawCapture capture;
    slider.draw();
    EXPECT_TRUE(capture.calls().empty());
}
