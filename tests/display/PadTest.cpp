// The pad on the real kit, through SDL's virtual controller: hot-plug (the first connected plays,
// the next takes over), every button and axis read as its own, and a pad pulled out mid-game.
#include "app/Application.h"
#include "base/PlayerInput.h"
#include "frontend/OptionsOverlay.h"
#include "frontend/RootScreen.h"
#include "game/Game.h"
#include "game/PlayerShip.h"
#include "kit/Kit.h"
#include "kit/sdl/SdlTestAccess.h"
#include "kit/sdl/SdlVirtualPad.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

using Axis = SdlVirtualPad::Axis;

// Each test gets its own window and virtual pads, and an application only if it calls
// startAGameWithThePad. Pad changes reach Kit::pad() through frame(), so the helpers present a
// frame after each change, and a test that sets a button itself must do the same before reading.
class PadTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Other tests' windows may hold the focus, and SDL drops pad input meant for a window
        // behind them.
        setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
        // SDL's dummy driver needs no sound device. Like the variable above, it is set before the
        // window is opened so that SDL finds it when it starts.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        window = Kit::newWindow(1);
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(window->open(800, 600, -1, true, "Vortane"));
    }
    // The application goes first because it was started on this window. Only pads still plugged in
    // are left in the list, so none is detached twice.
    void TearDown() override {
        app.reset();
        for (const int pad : pads)
            SdlVirtualPad::detach(pad);
        delete window;
    }
    // Returns the pad's id, or a negative number when SDL gave none; tests assert on it before
    // going on. The frame lets the kit notice the new pad before the caller reads it.
    int plugIn() {
        const int pad = SdlVirtualPad::attach();
        if (pad >= 0) pads.push_back(pad);
        frame();
        return pad;
    }
    // Taking the id off the list keeps TearDown from detaching it again.
    void pullOut(int pad) {
        SdlVirtualPad::detach(pad);
        std::erase(pads, pad);
        frame();
    }
    // Presenting handles the pending events, the pad's included.
    void frame() const { window->presentFrame(false, true); }
    // The tick comes before the frame, so input set just before a call is handled after its first
    // tick and acts from the next one.
    void ticks(int count) const {
        for (int i = 0; i < count; ++i) {
            app->tick();
            frame();
        }
    }
    // Two ticks: the first one's frame takes in the press, the second tick sees it, and its frame
    // takes in the release.
    void press(int pad, int button) const {
        SdlVirtualPad::setButton(pad, button, true);
        ticks(1);
        SdlVirtualPad::setButton(pad, button, false);
        ticks(1);
    }
    // Looks at the root's direct children only; an options overlay nested deeper, or an inactive
    // one, does not count.
    bool inGameOptionsOpen() const {
        for (const SceneNode* child : app->root->children)
            if (child->active && dynamic_cast<const OptionsOverlay*>(child) != nullptr) return true;
        return false;
    }
    // The pad's pointer to the menu's corner, onto New Game (400, 312), and A.
    void startAGameWithThePad(int pad) {
        app = std::make_unique<Application>();
        app->start(*window, false, makeRootScreen);
        for (const int button : {Kit::PadDpadLeft, Kit::PadDpadUp})
            SdlVirtualPad::setButton(pad, button, true);
        // Long enough to reach the corner from wherever the pointer began, which gives the counted
        // moves below a known start.
        ticks(100);
        // One pass lets go of left and up and holds right and down, with no tick in between.
        for (const int button : {Kit::PadDpadLeft, Kit::PadDpadUp, Kit::PadDpadRight, Kit::PadDpadDown})
            SdlVirtualPad::setButton(pad, button, button == Kit::PadDpadRight || button == Kit::PadDpadDown);
        // At 8 pixels a tick, 39 ticks down make 312, and 39 + 11 = 50 ticks right make 400. If
        // the pointer's speed or the menu's layout changes, these counts must follow.
        ticks(39);
        SdlVirtualPad::setButton(pad, Kit::PadDpadDown, false);
        ticks(11);
        SdlVirtualPad::setButton(pad, Kit::PadDpadRight, false);
        press(pad, Kit::PadA);
        ticks(1);
        game = dynamic_cast<Game*>(app->root->find("game"));
        ASSERT_NE(game, nullptr);
        ASSERT_TRUE(game->active) << "the pad's A pressed New Game";
    }

    KitWindow* window = nullptr;
    std::unique_ptr<Application> app;
    // Borrowed from the application's tree, so it is valid only while app lives.
    Game* game = nullptr;
    std::vector<int> pads;
};

TEST_F(PadTest, TheFirstPadConnectedPlaysAndTheNextTakesOverWhenItGoes) {
    EXPECT_FALSE(Kit::pad().connected);
    const int first = plugIn();
    ASSERT_GE(first, 0) << "SDL gave no virtual controller";
    EXPECT_TRUE(Kit::pad().connected);
    const int second = plugIn();
    ASSERT_GE(second, 0);
    // Different buttons on the two pads show which one is being read.
    SdlVirtualPad::setButton(second, Kit::PadA, true);
    SdlVirtualPad::setButton(first, Kit::PadB, true);
    frame();
    EXPECT_FALSE(Kit::pad().buttons[Kit::PadA]) << "the second pad waits";
    EXPECT_TRUE(Kit::pad().buttons[Kit::PadB]);
    // The second pad's A has been held since before the change, so its state must be picked up
    // without a new press, and the first pad's B must not linger.
    pullOut(first);
    ASSERT_TRUE(Kit::pad().connected);
    EXPECT_TRUE(Kit::pad().buttons[Kit::PadA]) << "the second pad plays now";
    EXPECT_FALSE(Kit::pad().buttons[Kit::PadB]);
    pullOut(second);
    EXPECT_FALSE(Kit::pad().connected);
}

TEST_F(PadTest, EachButtonAndAxisReadsAsItsOwn) {
    const int pad = plugIn();
    ASSERT_GE(pad, 0) << "SDL gave no virtual controller";
    for (int button = 0; button < Kit::PAD_BUTTON_COUNT; ++button) {
        SdlVirtualPad::setButton(pad, button, true);
        frame();
        const Kit::PadState state = Kit::pad();
        // Checking every button, not just the pressed one, catches two that are swapped or read
        // together.
        for (int other = 0; other < Kit::PAD_BUTTON_COUNT; ++other)
            EXPECT_EQ(state.buttons[other], other == button)
                << "button " << button << " pressed, " << other << " read";
        // No frame is needed here: the next one takes in this release along with the next press.
        SdlVirtualPad::setButton(pad, button, false);
    }
    struct AxisCase {
        Axis axis;
        float value;
        float Kit::PadState::*field;
    };
    const AxisCase cases[] = {
        {Axis::LeftX, -1.0f, &Kit::PadState::leftX},
        {Axis::LeftY, 0.5f, &Kit::PadState::leftY},
        {Axis::RightX, 0.75f, &Kit::PadState::rightX},
        {Axis::RightY, -0.5f, &Kit::PadState::rightY},
        {Axis::LeftTrigger, 1.0f, &Kit::PadState::leftTrigger},
        {Axis::RightTrigger, 0.5f, &Kit::PadState::rightTrigger},
    };
    for (const AxisCase& c : cases) {
        SdlVirtualPad::setAxis(pad, c.axis, c.value);
        frame();
        const Kit::PadState state = Kit::pad();
        // Comparing addresses picks out the axis that was moved; the others must rest at 0. The
        // tolerance allows for rounding in SDL's integer axis values.
        for (const AxisCase& other : cases)
            EXPECT_NEAR(state.*other.field, &other == &c ? c.value : 0.0f, 0.01f) << "axis " << c.axis;
        SdlVirtualPad::setAxis(pad, c.axis, 0.0f);
    }
}

// The pad flies the ship; pulled out, it pauses the game it was playing, which stays as it was.
TEST_F(PadTest, APadPulledOutMidGameOpensTheOptionsWhenItWasPlaying) {
    const int pad = plugIn();
    ASSERT_GE(pad, 0) << "SDL gave no virtual controller";
    startAGameWithThePad(pad);
    const float startX = game->ship->x;
    // The sticks point opposite ways, so a ship that moves right while aiming left shows that each
    // does its own job.
    SdlVirtualPad::setAxis(pad, Axis::LeftX, 1.0f);
    SdlVirtualPad::setAxis(pad, Axis::RightX, -1.0f);
    ticks(30);
    EXPECT_GT(game->ship->x, startX) << "the left stick pushes right";
    EXPECT_NEAR(game->ship->angle, 180.0f, 1.0f) << "the right stick aims left";
    // The options open only for a pad in use, so without this the check below would prove nothing.
    ASSERT_TRUE(PlayerInput::padInUse());
    pullOut(pad);
    ticks(2);
    EXPECT_TRUE(inGameOptionsOpen());
    EXPECT_NE(app->root->find("game"), nullptr) << "the game goes on behind the options";
}

TEST_F(PadTest, APadPulledOutWhileTheMouseAimedLeavesTheGameRunning) {
    const int pad = plugIn();
    ASSERT_GE(pad, 0) << "SDL gave no virtual controller";
    startAGameWithThePad(pad);
    // Two moves, so that the second, from (100, 100) to (120, 110), is a real movement wherever
    // the pointer was before.
    SdlTestAccess::movePointer(100, 100);
    ticks(2);
    SdlTestAccess::movePointer(120, 110);
    ticks(2);
    ASSERT_FALSE(PlayerInput::padInUse()) << "the mouse moved last";
    pullOut(pad);
    ticks(2);
    EXPECT_FALSE(inGameOptionsOpen());
    EXPECT_TRUE(game->active);
}

} // namespace
