// The mouse pointer's hot spot and the sliding picture's path, with its overshoot past the end.
#include "PlayfieldFixture.h"

#include "base/PlayerInput.h"
#include "gui/MousePointer.h"
#include "gui/SlidingPicture.h"

namespace {

using playfield::Playfield;

// Where the last draw call of the kit put a picture's top-left corner.
std::pair<float, float> lastDrawnAt() {
    const auto& draws = HeadlessKit::pendingDraws();
    if (draws.empty()) return {-9999.0f, -9999.0f};
    return {draws.back().args[4], draws.back().args[5]};
}

class Pictures : public Playfield {
  protected:
    void SetUp() override {
        Playfield::SetUp();
        playfield::writePicture("target.tga", 32, 32);
        picture.load("data\\gfx\\target.tga");
    }
    Sprite picture;
};

TEST_F(Pictures, SlideRestsOneStepPastItsEnd) {
    SlidingPicture title;
    title.setup(&picture, 272, -100, 272, 20, 50);
    struct Case {
        int updates;
        float y;
    };
    // Before any update, half way (the float steps land a hair past 0.5, so the truncation
    // gives -39), and at rest: trunc(-100 + 1.02 * 120) = 22.
    const Case cases[] = {{0, -100}, {25, -39}, {51, 22}, {80, 22}};
    int done = 0;
    for (const auto& c : cases) {
        for (; done < c.updates; ++done)
            title.update();
        title.draw();
        EXPECT_EQ(lastDrawnAt(), std::make_pair(272.0f, c.y)) << c.updates << " updates";
    }
    EXPECT_NEAR(title.progress, 1.02f, 1e-4f);
    title.progress = 0.5f;
    title.draw();
    EXPECT_EQ(lastDrawnAt(), std::make_pair(272.0f, -40.0f));
}

TEST_F(Pictures, SlideWithoutPictureNeitherMovesNorDraws) {
    SlidingPicture empty;
    empty.setup(nullptr, 0, 0, 100, 100, 10);
    const std::size_t before = HeadlessKit::pendingDraws().size();
    for (int i = 0; i < 20; ++i)
        empty.update();
    empty.draw();
    EXPECT_EQ(empty.progress, 0.0f);
    EXPECT_EQ(HeadlessKit::pendingDraws().size(), before);
}

TEST_F(Pictures, SlideOfLongRunOvershootsByLessThanOneStep) {
    SlidingPicture part;
    part.setup(&picture, 0, 600, 0, 140, 300);
    for (int i = 0; i < 300; ++i)
        part.update();
    EXPECT_LT(part.progress, 1.0f); // float steps fall a hair short after 300
    part.update();
    EXPECT_NEAR(part.progress, 1.0033f, 1e-4f);
    part.draw();
    EXPECT_EQ(lastDrawnAt().second, 138.0f);
}

TEST_F(Pictures, PointerHotSpotCentredOrTopLeft) {
    MousePointer pointer;
    pointer.sprite = &picture;
    EXPECT_TRUE(HeadlessKit::cursorHidden());
    struct Case {
        bool centred;
        int mouseX, mouseY;
        float drawnX, drawnY;
    };
    const Case cases[] = {{true, 100, 200, 84, 184}, {false, 100, 200, 100, 200}, {true, 0, 0, -16, -16}};
    for (const auto& c : cases) {
        pointer.setCentred(c.centred);
        HeadlessKit::setMouse(c.mouseX, c.mouseY);
        pointer.update();
        pointer.draw();
        EXPECT_EQ(lastDrawnAt(), std::make_pair(c.drawnX, c.drawnY)) << c.centred << " at " << c.mouseX;
    }
}

// The pad's pointer is tinted, so the player sees the pad has it; the crosshair of a running game
// stands where the stick aims, and over a frozen game it is the pad's pointer again.
TEST_F(Pictures, PointerShowsWhichDeviceDrivesIt) {
    MousePointer pointer;
    pointer.sprite = &picture;
    SceneNode game;
    HeadlessKit::setMouse(100, 100);
    PlayerInput::reset();
    PlayerInput::tick(false);
    pointer.update();
    pointer.draw();
    EXPECT_EQ(HeadlessKit::pendingDraws().back().tint[1], 1.0f);
    EXPECT_EQ(lastDrawnAt(), std::make_pair(100.0f, 100.0f));

    HeadlessKit::setPadConnected(true);
    HeadlessKit::setPadAxis(HeadlessKit::PadAxis::RightX, 1.0f);
    PlayerInput::tick(false);
    pointer.update();
    pointer.draw();
    const float* tint = HeadlessKit::pendingDraws().back().tint;
    EXPECT_EQ(std::vector<float>(tint, tint + 4),
              std::vector<float>(MousePointer::PAD_TINT, MousePointer::PAD_TINT + 4));
    pointer.aimsFor = &game;
    pointer.update();
    pointer.draw();
    EXPECT_EQ(lastDrawnAt(), std::make_pair(550.0f, 300.0f)) << "150 pixels right of the ship";
    EXPECT_EQ(HeadlessKit::pendingDraws().back().tint[0], 1.0f) << "the crosshair is never tinted";
    game.active = false;
    pointer.update();
    EXPECT_EQ(pointer.mouseX, 100);
    HeadlessKit::setPadConnected(false);
    PlayerInput::reset();
}

TEST_F(Pictures, PointerWithoutPictureCentresOnNothing) {
    MousePointer pointer;
    pointer.setCentred(true);
    EXPECT_EQ(pointer.hotX, 0);
    EXPECT_EQ(pointer.hotY, 0);
    pointer.update();
    pointer.draw(); // no picture: nothing to draw, nothing to crash on
}

} // namespace
