// The options panel: its hit boxes with their exclusive bounds, "Back To Main" only in a game,
// the sliders applied one tick behind, and the colours of the full-screen choice.
#include "ProgramFixture.h"

#include "audio/SoundManager.h"
#include "frontend/OptionsOverlay.h"

namespace {

// Names what a press must leave behind. The hit box test derives its checks on sound, window mode,
// panel and game from this one value, so a new outcome needs a place in each of those checks.
enum class Outcome { Nothing, FullScreen, Windowed, Back, BackToMain };

struct Press {
    int x, y;
    Outcome outcome;
};

// Around each box: just inside every edge, and exactly on it (which does nothing).
const Press presses[] = {
    {341, 305, Outcome::FullScreen}, {364, 305, Outcome::FullScreen}, {350, 296, Outcome::FullScreen},
    {350, 314, Outcome::FullScreen}, {340, 305, Outcome::Nothing},    {365, 305, Outcome::Nothing},
    {350, 295, Outcome::Nothing},    {350, 315, Outcome::Nothing},    {381, 305, Outcome::Windowed},
    {402, 305, Outcome::Windowed},   {390, 296, Outcome::Windowed},   {390, 314, Outcome::Windowed},
    {380, 305, Outcome::Nothing},    {403, 305, Outcome::Nothing},    {390, 315, Outcome::Nothing},
    {556, 435, Outcome::Back},       {594, 435, Outcome::Back},       {570, 428, Outcome::Back},
    {570, 444, Outcome::Back},       {555, 435, Outcome::Nothing},    {595, 435, Outcome::Nothing},
    {570, 427, Outcome::Nothing},    {570, 445, Outcome::Nothing},    {207, 435, Outcome::BackToMain},
    {300, 435, Outcome::BackToMain}, {250, 428, Outcome::BackToMain}, {250, 444, Outcome::BackToMain},
    {206, 435, Outcome::Nothing},    {301, 435, Outcome::Nothing},    {250, 427, Outcome::Nothing},
    {250, 445, Outcome::Nothing},
};

// Adds to the program fixture a way to reach an in-game options screen, while the menu's own
// screen stays available as menu->options.
class OptionsScreenTest : public ProgramTest {
  protected:
    // An in-game screen where the game builds it: in an overlay under the menu.
    OptionsScreen& inGameScreen() {
        // Built once per test and then reused, so whatever one press changed is still there for
        // the next. Callers that need an open panel must set active again.
        if (overlay == nullptr) {
            overlay = new OptionsOverlay();
            menu->addChild(overlay);
        }
        return overlay->options;
    }

    // One tick of the screen's own update with the button held at (x, y).
    void pressOnce(OptionsScreen& screen, int x, int y) {
        // The screen is updated directly rather than through a whole program tick, so nothing else
        // reacts to the press. Mouse and button must be set before update(), and the release
        // afterwards keeps the press from leaking into later steps.
        HeadlessKit::setMouse(x, y);
        HeadlessKit::setButtons(true, false);
        screen.update();
        HeadlessKit::setButtons(false, false);
    }

    // The whole text must match, so "Back" does not find "Back To Main". The result points into
    // the last frame's list, so look the word up again after each click or tick. Null means the
    // word was not drawn.
    const HeadlessKit::DrawCall* drawnText(const std::string& text) const {
        for (const auto& call : HeadlessKit::lastFrame()) {
            if (call.op == HeadlessKit::Op::Text && call.text == text) return &call;
        }
        return nullptr;
    }

    OptionsOverlay* overlay = nullptr;
};

TEST_F(OptionsScreenTest, HitBoxesAreExclusiveAtEveryEdge) {
    for (const Press& press : presses) {
        SCOPED_TRACE(testing::Message() << "press at (" << press.x << ", " << press.y << ")");
        OptionsScreen& screen = inGameScreen();
        screen.setActive(true);
        menu->game.endRequested = false;
        // Start from the opposite of what a press on "Yes" or "No" nearby would choose.
        const bool nearYes = press.x < 372;
        setFullScreen(!nearYes);
        // Empties the log so that the check below sees only the sound of this press.
        HeadlessKit::takeSoundLog();

        pressOnce(screen, press.x, press.y);

        const auto sounds = HeadlessKit::takeSoundLog();
        EXPECT_EQ(sounds.empty(), press.outcome == Outcome::Nothing);
        // Presses other than "Yes" and "No" must leave the setting as prepared, which is !nearYes.
        EXPECT_EQ(fullScreen, press.outcome == Outcome::FullScreen ? true
                              : press.outcome == Outcome::Windowed ? false
                                                                   : !nearYes);
        EXPECT_EQ(HeadlessKit::fullScreen(), fullScreen) << "the window follows the setting";
        EXPECT_EQ(screen.active, press.outcome != Outcome::Back && press.outcome != Outcome::BackToMain);
        EXPECT_EQ(menu->game.endRequested, press.outcome == Outcome::BackToMain);
    }
}

TEST_F(OptionsScreenTest, BackToMainIsNeitherDrawnNorClickableInTheMenu) {
    click(400, 355); // Options
    ASSERT_TRUE(menu->options.active);
    EXPECT_NE(drawnText("Back"), nullptr);
    EXPECT_EQ(drawnText("Back To Main"), nullptr);
    HeadlessKit::takeSoundLog();
    // This point is inside the "Back To Main" box of the table above, so it would end the game if
    // the menu's screen accepted it.
    click(250, 435);
    EXPECT_TRUE(menu->options.active);
    EXPECT_FALSE(menu->game.endRequested);
    EXPECT_TRUE(HeadlessKit::takeSoundLog().empty());

    // The screen is drawn directly and no frame is completed, so its calls are looked for among
    // the pending draws, not in lastFrame().
    inGameScreen().draw();
    const auto& drawn = HeadlessKit::pendingDraws();
    EXPECT_TRUE(std::any_of(drawn.begin(), drawn.end(), [](const HeadlessKit::DrawCall& call) {
        return call.text == "Back To Main";
    })) << "a game's screen offers the way back to the menu";
}

TEST_F(OptionsScreenTest, TheChoiceShowsInColourAndTheOtherWordInWhite) {
    click(400, 355);
    const float green[] = {0, 1, 0, 1}, white[] = {1, 1, 1, 1}, red[] = {1, 0, 0, 1};
    // ASSERT_NE returns from the lambda only, so a missing word fails here without a null access
    // and the test goes on with the next word.
    auto expectTint = [&](const char* word, const float* colour) {
        const auto* call = drawnText(word);
        ASSERT_NE(call, nullptr) << word;
        for (int i = 0; i < 4; ++i)
            EXPECT_FLOAT_EQ(call->tint[i], colour[i]) << word << " channel " << i;
    };
    expectTint("Yes", green);
    expectTint("No", white);
    // Inside the "No" box, which spans 380 to 403 with both ends excluded.
    click(391, 305);
    EXPECT_FALSE(fullScreen);
    expectTint("Yes", white);
    expectTint("No", red);
    HeadlessKit::takeSoundLog();
    click(391, 305);
    EXPECT_FALSE(fullScreen) << "choosing No again changes nothing";
    EXPECT_FALSE(HeadlessKit::takeSoundLog().empty()) << "but still clicks";
    expectTint("Options", white);
}

TEST_F(OptionsScreenTest, SlidersReachTheSoundManagerOneTickBehind) {
    click(400, 355);
    OptionsScreen& screen = menu->options;
    const int length = screen.musicSlider.length;
    // The length divides the expected value below, so a zero must stop the test here.
    ASSERT_GT(length, 0);
    const float musicBefore = SoundManager::musicVolume;
    // The slider's left end is at 330 + 20, and the mouse goes half its length further. The
    // integer division is repeated in the expected value: a length of 101 would give 50 / 101, not
    // 0.5.
    HeadlessKit::setMouse(330 + 20 + length / 2, 220);
    HeadlessKit::setButtons(true, false);
    ticks(1);
    const float moved = screen.musicSlider.value;
    EXPECT_FLOAT_EQ(moved, static_cast<float>(length / 2) / static_cast<float>(length));
    EXPECT_FLOAT_EQ(SoundManager::musicVolume, musicBefore) << "not yet: the slider updates after the screen";
    ticks(1);
    EXPECT_FLOAT_EQ(SoundManager::musicVolume, moved);
    EXPECT_FLOAT_EQ(screen.musicVolumeShown, moved);

    // The button is still held, so moving to the left end of the effects slider drags it to 0. The
    // first tick moves the slider and the second hands its value to the sound manager.
    HeadlessKit::setMouse(330 + 20, 260);
    ticks(2);
    EXPECT_FLOAT_EQ(SoundManager::effectsVolume, 0.0f);
    HeadlessKit::setButtons(false, false);
    // The volumes are static and outlive this test, so they are put back for the tests that run
    // after it.
    SoundManager::setEffectsVolume(1.0f);
    SoundManager::setMusicVolume(0.75f);
}

TEST_F(OptionsScreenTest, AnInGameScreenStartsFromTheCurrentVolumes) {
    SoundManager::setMusicVolume(0.25f);
    // Must be built after the volume is set, because the test is about the value the slider takes
    // at construction.
    OptionsOverlay fresh;
    EXPECT_FLOAT_EQ(fresh.options.musicSlider.value, 0.25f);
    EXPECT_FLOAT_EQ(fresh.options.soundSlider.value, SoundManager::effectsVolume);
    EXPECT_FALSE(fresh.options.fromMainMenu);
    EXPECT_FALSE(fresh.closeOnClick);
    EXPECT_EQ(fresh.find("unnamed/.."), &fresh) << "the screen is linked to the overlay";
    EXPECT_TRUE(fresh.children.empty()) << "but not walked by the tree";
    SoundManager::setMusicVolume(0.75f);
}

} // namespace
