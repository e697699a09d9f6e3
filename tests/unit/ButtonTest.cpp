// The button's hit area, its press-drag-release state machine and the picture for each state.
#include "gui/Button.h"
#include "kit/Kit.h"
#include "kit/headless/HeadlessKit.h"
#include "render/Sprite.h"

#include "DrawCapture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The callback has no access to the fixture, so the count is kept outside it and SetUp puts it
// back to zero for each test.
int clicks = 0;
void countClick() {
    ++clicks;
}

// A picture of the menu's button size with a kit graphic of its own, told apart in the record.
void makePicture(Sprite& sprite) {
    sprite.graphic = Kit::newGraphic();
    // The source rectangle gives the button its size: the hit area and the centre of the label are
    // worked out from 256 x 30.
    sprite.setSourceRect(0, 0, 256, 30);
}

class ButtonTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Input state belongs to the kit and not to the fixture, so it is released both before and
        // after a test; otherwise a button held in one test would still be down in the next.
        HeadlessKit::releaseAll();
        clicks = 0;
        makePicture(normal);
        button.normalSprite = &normal;
        button.x = 272;
        button.y = 300;
        button.onClick = countClick;
    }
    void TearDown() override { HeadlessKit::releaseAll(); }

    // One call stands for one frame of the game. Mouse and buttons are set before update, which
    // compares them with the state left by the previous call.
    void tick(int mx, int my, bool down) {
        HeadlessKit::setMouse(mx, my);
        HeadlessKit::setButtons(down, false);
        button.update();
    }

    Sprite normal;
    Button button;
};

} // namespace

TEST_F(ButtonTest, BothFarEdgesAreInside) {
    struct Case {
        int mx, my;
        bool inside;
    };
    // The far edges are 272 + 256 = 528 and 300 + 30 = 330, both included, so 529 and 331 are the
    // first positions outside.
    const std::vector<Case> cases = {
        {272, 300, true},  {528, 330, true},  {529, 330, false},
        {528, 331, false}, {271, 315, false}, {400, 299, false},
    };
    for (const Case& c : cases) {
        tick(c.mx, c.my, false);
        EXPECT_EQ(button.state, c.inside ? Button::Hover : Button::Idle) << c.mx << "," << c.my;
    }
}

TEST_F(ButtonTest, PressDraggedOntoTheButtonClicksOnRelease) {
    tick(100, 100, true);
    EXPECT_EQ(button.state, Button::Idle);
    // The button looks at whether the mouse is down over it, not at where the press began, so
    // moving onto it while held arms it.
    tick(300, 310, true);
    EXPECT_EQ(button.state, Button::Pressed);
    EXPECT_EQ(clicks, 0);
    tick(300, 310, false);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button.state, Button::Hover);
    // After the release the state is Hover and no longer Pressed, so another tick with the mouse
    // up must not click again.
    tick(300, 310, false);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, PressDraggedOffClicksNothing) {
    tick(300, 310, true);
    tick(600, 310, true);
    // Leaving while held drops the state to Idle, and a release then finds nothing armed.
    EXPECT_EQ(button.state, Button::Idle);
    tick(600, 310, false);
    EXPECT_EQ(button.state, Button::Idle);
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, DraggingBackOnWhileHeldReArms) {
    tick(300, 310, true);
    tick(600, 310, true);
    tick(300, 310, true);
    // Nothing remembers that the press once left the button; coming back counts like any other
    // arrival with the mouse down.
    EXPECT_EQ(button.state, Button::Pressed);
    tick(300, 310, false);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, AHeldPressClicksOnceOnRelease) {
    for (int t = 0; t < 100; ++t)
        tick(400, 315, true);
    EXPECT_EQ(clicks, 0);
    tick(400, 315, false);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, EachStateDrawsItsPicture) {
    Sprite hover, pressed;
    makePicture(hover);
    makePicture(pressed);
    // Draws the button under a fresh capture and returns the graphic it used. Arguments 4 and 5 of
    // the call are the place on screen, which must be the button's x and y whatever the state.
    const auto drawnGraphic = [this] {
        DrawCapture capture;
        button.draw();
        const auto calls = capture.of(HeadlessKit::Op::RegionEx);
        EXPECT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls.at(0).args[4], 272);
        EXPECT_EQ(calls.at(0).args[5], 300);
        return calls.at(0).graphic;
    };
    // No update runs between the next three draws, so the state stays Pressed and only the choice
    // of pictures changes: pressed, then hover, then normal as the last resort.
    tick(400, 315, true);
    EXPECT_EQ(drawnGraphic(), normal.graphic); // no other pictures: always the normal one
    button.hoverSprite = &hover;
    EXPECT_EQ(drawnGraphic(), hover.graphic); // pressed without a pressed picture shows hover
    button.pressedSprite = &pressed;
    EXPECT_EQ(drawnGraphic(), pressed.graphic);
    tick(400, 315, false);
    EXPECT_EQ(drawnGraphic(), hover.graphic);
    tick(10, 10, false);
    EXPECT_EQ(drawnGraphic(), normal.graphic);
}

TEST_F(ButtonTest, LabelIsCentredInThePicture) {
    KitText font("no such font"); // measures nothing, so the centre is the recorded start
    font.setPixelHeight(14);
    button.font = &font;
    button.label = "New Game";
    DrawCapture capture;
    button.draw();
    const auto texts = capture.of(HeadlessKit::Op::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "New Game");
    // The centre lies at 272 + 128 = 400 across. Down, the 14-pixel text leaves 16 of the 30
    // pixels, half of them above it, so it starts at 308.
    EXPECT_EQ(texts[0].args[0], 272 + 128);
    EXPECT_EQ(texts[0].args[1], 300 + (30 - 14) / 2);
}

TEST_F(ButtonTest, WithoutANormalPictureNothingReactsOrDraws) {
    Sprite hover;
    makePicture(hover);
    // Without the normal picture the button has no size, so even with a hover picture set it takes
    // no press and draws nothing.
    button.normalSprite = nullptr;
    button.hoverSprite = &hover;
    tick(300, 310, true);
    tick(300, 310, false);
    EXPECT_EQ(button.state, Button::Idle);
    EXPECT_EQ(clicks, 0);
    DrawCapture capture;
    button.draw();
    EXPECT_TRUE(capture.calls().empty());
}
