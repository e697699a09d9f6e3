// The pad beside keyboard and mouse: which pad input holds which action (dead zones included),
// which device is in use, where the stick aims, and a pad pulled out.
#include "base/PlayerInput.h"
#include "kit/Kit.h"
#include "kit/headless/HeadlessKit.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using PlayerInput::Action;
using Axis = HeadlessKit::PadAxis;

// The input state and the simulated devices belong to the whole process, not to a test object, so
// each test restarts them before and after it runs.
class PlayerInputTest : public ::testing::Test {
  protected:
    void SetUp() override { restart(); }
    void TearDown() override { restart(); }
    static void restart() {
        // Puts every device at rest, with the mouse in the corner and the pad unplugged, then
        // restores the default bindings and resets the input state, so nothing a test pressed or
        // bound carries over.
        HeadlessKit::releaseAll();
        HeadlessKit::setMouse(0, 0);
        HeadlessKit::setPadConnected(false);
        PlayerInput::setBindings(PlayerInput::defaultBindings());
        PlayerInput::reset();
    }
    // Passing false means the crosshair is not shown, which lets the pad move the pointer. A test
    // that needs the other mode calls PlayerInput::tick(true) itself.
    static void tick() { PlayerInput::tick(false); }
};

// The input is stored as a function because it has to be applied inside the loop, after the
// restart and once the pad is connected.
struct PadCase {
    const char* what;
    std::function<void()> set;
    Action action; // the one action the pad holds, ACTION_COUNT for none
};

TEST_F(PlayerInputTest, EachPadInputHoldsItsActionPastTheDeadZone) {
    // The pairs of weak and strong values enclose the dead zones: the stick does nothing at 0.2
    // but counts at 0.3, and a trigger does nothing at 0.1 but counts at 0.8. Up is negative on
    // the stick's vertical axis.
    const PadCase cases[] = {
        {"stick at rest", [] {}, PlayerInput::ACTION_COUNT},
        {"stick inside the dead zone", [] { HeadlessKit::setPadAxis(Axis::LeftX, 0.2f); },
         PlayerInput::ACTION_COUNT},
        {"stick up", [] { HeadlessKit::setPadAxis(Axis::LeftY, -0.6f); }, PlayerInput::Up},
        {"stick down", [] { HeadlessKit::setPadAxis(Axis::LeftY, 0.6f); }, PlayerInput::Down},
        {"stick left", [] { HeadlessKit::setPadAxis(Axis::LeftX, -1.0f); }, PlayerInput::Left},
        {"stick right", [] { HeadlessKit::setPadAxis(Axis::LeftX, 0.3f); }, PlayerInput::Right},
        {"D-pad up", [] { HeadlessKit::setPadButton(Kit::PadDpadUp, true); }, PlayerInput::Up},
        {"D-pad right", [] { HeadlessKit::setPadButton(Kit::PadDpadRight, true); }, PlayerInput::Right},
        {"right trigger", [] { HeadlessKit::setPadAxis(Axis::RightTrigger, 0.8f); }, PlayerInput::Fire},
        {"right trigger barely", [] { HeadlessKit::setPadAxis(Axis::RightTrigger, 0.1f); },
         PlayerInput::ACTION_COUNT},
        {"right shoulder", [] { HeadlessKit::setPadButton(Kit::PadRightShoulder, true); }, PlayerInput::Fire},
        {"left trigger", [] { HeadlessKit::setPadAxis(Axis::LeftTrigger, 1.0f); }, PlayerInput::Bomb},
        {"left shoulder", [] { HeadlessKit::setPadButton(Kit::PadLeftShoulder, true); }, PlayerInput::Bomb},
        {"Start", [] { HeadlessKit::setPadButton(Kit::PadStart, true); }, PlayerInput::Options},
        {"Back", [] { HeadlessKit::setPadButton(Kit::PadBack, true); }, PlayerInput::Options},
        {"right stick aims only", [] { HeadlessKit::setPadAxis(Axis::RightX, 1.0f); },
         PlayerInput::ACTION_COUNT},
    };
    for (const PadCase& c : cases) {
        // Without a restart for each case, an axis or button set by the one before would still be
        // held.
        restart();
        HeadlessKit::setPadConnected(true);
        c.set();
        tick();
        // Goes through every action, so an input that also held a second one would fail.
        // ACTION_COUNT is never reached by the loop, so a case naming it expects no action at all.
        for (int a = 0; a < PlayerInput::ACTION_COUNT; ++a) {
            const auto action = static_cast<Action>(a);
            EXPECT_EQ(PlayerInput::held(action), action == c.action) << c.what << ", action " << a;
            // What the pad holds shows in held() but must not be reported as coming from the keys.
            EXPECT_FALSE(PlayerInput::keysHeld(action)) << c.what;
        }
    }
}

TEST_F(PlayerInputTest, APadPluggedOutHoldsNothingWhateverItWasLeftAt) {
    HeadlessKit::setPadConnected(true);
    // Start is never released, so it is the missing connection alone that must keep its action
    // from being held.
    HeadlessKit::setPadButton(Kit::PadStart, true);
    HeadlessKit::setPadConnected(false);
    tick();
    EXPECT_FALSE(PlayerInput::held(PlayerInput::Options));
    EXPECT_FALSE(PlayerInput::pad().connected);
}

// The crosshair sits 150 pixels from the screen's centre in the stick's direction, keeps it when
// the stick is let go, and goes back to the mouse as soon as the mouse moves.
TEST_F(PlayerInputTest, TheLastDeviceUsedAims) {
    HeadlessKit::setMouse(123, 456);
    HeadlessKit::setPadConnected(true);
    tick();
    EXPECT_FALSE(PlayerInput::padInUse()) << "a pad at rest takes nothing over";
    EXPECT_EQ(PlayerInput::aimX(), 123);

    // 0.6 and 0.8 make a direction of length 1, since 0.36 + 0.64 = 1. At 150 pixels that gives 90
    // across and 120 down from the centre at (400, 300).
    HeadlessKit::setPadAxis(Axis::RightX, 0.6f);
    HeadlessKit::setPadAxis(Axis::RightY, 0.8f);
    tick();
    ASSERT_TRUE(PlayerInput::padInUse());
    EXPECT_EQ(PlayerInput::aimX(), 400 + 90);
    EXPECT_EQ(PlayerInput::aimY(), 300 + 120);
    HeadlessKit::setPadAxis(Axis::RightX, 0.0f);
    HeadlessKit::setPadAxis(Axis::RightY, 0.0f);
    tick();
    EXPECT_EQ(PlayerInput::aimX(), 490) << "the direction stays when the stick is let go";
    EXPECT_EQ(PlayerInput::aimY(), 420);

    // A single pixel of movement is enough to give aim and pointer back to the mouse.
    HeadlessKit::setMouse(124, 456);
    tick();
    EXPECT_FALSE(PlayerInput::padInUse());
    EXPECT_EQ(PlayerInput::aimX(), 124);
    EXPECT_EQ(PlayerInput::pointerX(), 124);
}

// Taking over, the pad starts where the mouse was, aiming the way the mouse did.
TEST_F(PlayerInputTest, ThePadsPointerStartsAtTheMouseAndMovesWithTheStickOrDpad) {
    // Straight above the screen's centre, so the aim the pad takes over points up and the
    // crosshair lands at (400, 300 - 150).
    HeadlessKit::setMouse(400, 100);
    tick();
    HeadlessKit::setPadConnected(true);
    // The press does two things within one tick: it makes the pad the device in use and moves the
    // pointer its first step from the mouse's position.
    HeadlessKit::setPadButton(Kit::PadDpadRight, true);
    tick();
    EXPECT_EQ(PlayerInput::pointerX(), 400 + static_cast<int>(PlayerInput::POINTER_SPEED));
    EXPECT_EQ(PlayerInput::pointerY(), 100);
    EXPECT_EQ(PlayerInput::aimX(), 400);
    EXPECT_EQ(PlayerInput::aimY(), 300 - 150);
    HeadlessKit::setPadButton(Kit::PadDpadRight, false);
    HeadlessKit::setPadAxis(Axis::LeftY, -1.0f);
    // More than enough to reach the edge: the checks on x put one tick's step at 8 whole pixels,
    // so the 100 pixels to the top take about 13 ticks.
    for (int i = 0; i < 100; ++i)
        tick();
    EXPECT_EQ(PlayerInput::pointerY(), 0) << "the pointer stops at the screen's edge";
    PlayerInput::tick(true);
    EXPECT_EQ(PlayerInput::pointerX(), 408) << "it stands still while the crosshair is shown";

    EXPECT_FALSE(PlayerInput::pointerDown());
    HeadlessKit::setPadButton(Kit::PadA, true);
    tick();
    EXPECT_TRUE(PlayerInput::pointerDown());
}

TEST_F(PlayerInputTest, OnlyAPadInUseThatIsPulledOutCountsAsDropped) {
    HeadlessKit::setPadConnected(true);
    // The pad is connected but untouched during this tick, so the mouse remains the device in use
    // and pulling the pad out is no loss.
    tick();
    HeadlessKit::setPadConnected(false);
    tick();
    EXPECT_FALSE(PlayerInput::padDropped()) << "the mouse was in use";

    HeadlessKit::setPadConnected(true);
    // Pressing a button puts the pad in use. It needs a tick while still connected, or the later
    // unplugging would look like the first case.
    HeadlessKit::setPadButton(Kit::PadX, true);
    tick();
    HeadlessKit::setPadConnected(false);
    tick();
    EXPECT_TRUE(PlayerInput::padDropped());
    EXPECT_FALSE(PlayerInput::padInUse());
    // The flag is cleared by the next tick, so code that wants to react to a lost pad has to look
    // at it in every tick.
    tick();
    EXPECT_FALSE(PlayerInput::padDropped()) << "for one tick only";
}

TEST_F(PlayerInputTest, BindingsChooseTheKeysAndButtons) {
    PlayerInput::Bindings bindings = PlayerInput::defaultBindings();
    // Assigning the list replaces the default one rather than adding to it, which is why the left
    // button stops firing. The pad has its own table with its own index, PadFire.
    bindings.keys[PlayerInput::Fire] = {Kit::KeySpace};
    bindings.pad[PlayerInput::PadFire] = {Kit::PadY};
    PlayerInput::setBindings(bindings);
    // Both former fire inputs are held together, so if either binding had survived, the check
    // below would fail.
    HeadlessKit::setButtons(true, false);
    HeadlessKit::setPadConnected(true);
    HeadlessKit::setPadButton(Kit::PadRightShoulder, true);
    tick();
    EXPECT_FALSE(PlayerInput::held(PlayerInput::Fire))
        << "neither the left button nor the right shoulder fires now";
    // No tick comes between this and the check, so keysHeld() must see the key at once. The pad
    // button below is given a tick before it is read.
    HeadlessKit::setKey(Kit::KeySpace, true);
    EXPECT_TRUE(PlayerInput::keysHeld(PlayerInput::Fire));
    HeadlessKit::setKey(Kit::KeySpace, false);
    HeadlessKit::setPadButton(Kit::PadY, true);
    tick();
    EXPECT_TRUE(PlayerInput::padHeld(PlayerInput::Fire));
}

} // namespace
