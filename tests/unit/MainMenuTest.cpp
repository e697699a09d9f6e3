// The menu as the root of the program: its layout, the credits, and what coming back from the
// options or from a game does to the title and the music.
#include "ProgramFixture.h"

#include "audio/SoundManager.h"
#include "game/FadeText.h"
#include "game/FlyingHead.h"

namespace {

// Drives the menu through simulated clicks at fixed window positions, lets ticks pass, then reads
// the menu's children, the last drawn frame, the pointer or the music. The clicks rely on the
// layout that the first test pins down, so moving a button can break the later tests as well. Time
// matters too: the title takes 50 steps to settle, so tests that need it at rest run 60 ticks
// first.
constexpr int optionsBackX = 570, optionsBackY = 435;
constexpr int backToMainX = 250, backToMainY = 435;

class MainMenuTest : public ProgramTest {
  protected:
    // Buttons are 30 high and start at y = 300 + 40 * index, so this hits the middle of one: index
    // 2, Credits, is clicked at 400, 395.
    void clickButton(int index) { click(400, 315 + 40 * index); }
    // Null when the menu holds no head, so callers assert on it before they read its parts.
    FlyingHead* flyingHead() const { return dynamic_cast<FlyingHead*>(menu->find("flying head")); }
};

TEST_F(MainMenuTest, BuildsItsScreenInOrderWithTheGameAndOptionsOff) {
    // Addresses are compared, so each child has to be the menu's own member in exactly this place;
    // one added, dropped or moved fails here.
    const std::vector<SceneNode*> expected{&menu->newGameButton, &menu->optionsButton, &menu->creditsButton,
                                           &menu->quitButton,    &menu->game,          &menu->titleSlide,
                                           &menu->fader,         &menu->options};
    EXPECT_EQ(menu->children, expected);
    EXPECT_EQ(menu->name, "mainmenu");
    EXPECT_FALSE(menu->game.active);
    EXPECT_FALSE(menu->options.active);
    EXPECT_TRUE(menu->options.fromMainMenu);
    EXPECT_EQ(currentPointer, &menu->pointer);
    EXPECT_EQ(SoundManager::currentMusicName, "fired-up-complete.ogg");

    const int width = menu->buttonNormal.srcWidth;
    // The expected x below is worked out from this width, so the test stops here rather than
    // compare positions made from 0. A strip 200 wide would give x = 300.
    ASSERT_GT(width, 0) << "the generated button strip is missing";
    const Button* buttons[] = {&menu->newGameButton, &menu->optionsButton, &menu->creditsButton,
                               &menu->quitButton};
    const char* labels[] = {"New Game", "Options", "Credits", "Quit"};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(labels[i]);
        EXPECT_EQ(buttons[i]->x, (800 - width) / 2);
        EXPECT_EQ(buttons[i]->y, 300 + 40 * i);
        EXPECT_EQ(buttons[i]->label, labels[i]);
        EXPECT_EQ(buttons[i]->normalSprite, &menu->buttonNormal);
        EXPECT_EQ(buttons[i]->hoverSprite, &menu->buttonHover);
        EXPECT_EQ(buttons[i]->pressedSprite, nullptr);
    }
    EXPECT_EQ(menu->buttonHover.srcY, 32);
    EXPECT_EQ(menu->buttonNormal.srcHeight, 30);
}

TEST_F(MainMenuTest, TitleDropsInAndComesToRestTwoPercentPastItsPlace) {
    // Ten ticks more than the drop takes, so the frame read next shows the title at rest.
    ticks(60);
    const auto& frame = HeadlessKit::lastFrame();
    const auto title = std::find_if(frame.begin(), frame.end(), [](const HeadlessKit::DrawCall& call) {
        return call.picture.find("title.png") != std::string::npos;
    });
    ASSERT_NE(title, frame.end());
    const int width = static_cast<int>(menu->title.graphic->width());
    const int height = static_cast<int>(menu->title.graphic->height());
    EXPECT_EQ(title->args[4], (800 - width) / 2);
    // The last of the 50 steps carries the title about 2 % of its way past y = 20.
    EXPECT_GT(title->args[5], 20);
    // The title's way is 20 + height long, and 2.5 % of it leaves a little room above the expected
    // 2 %. For a picture 100 high the way is 120 and the limit is y = 23.
    EXPECT_LE(title->args[5], 20 + 0.025f * static_cast<float>(20 + height));
}

TEST_F(MainMenuTest, CreditsTwiceGivesOneFlyingHeadAndSixLines) {
    clickButton(2);
    ticks(30);
    clickButton(2);
    EXPECT_EQ(countNamed(*menu, "flying head"), 1);
    EXPECT_EQ(countNamed(*menu, "fadetext"), 6);
    std::vector<int> ys;
    for (SceneNode* child : menu->children) {
        if (auto* line = dynamic_cast<FadeText*>(child)) ys.push_back(line->y);
    }
    // Each click adds its own three lines after the earlier ones, so the second set joins the
    // first instead of replacing it.
    EXPECT_EQ(ys, (std::vector<int>{500, 520, 550, 500, 520, 550}));
    bool namesTheYear = false;
    for (SceneNode* child : menu->children) {
        if (auto* line = dynamic_cast<FadeText*>(child))
            namesTheYear |= line->text.find("2006") != std::string::npos;
    }
    EXPECT_TRUE(namesTheYear);
    ticks(900);
    EXPECT_EQ(countNamed(*menu, "fadetext"), 0) << "credit lines end after 900 ticks";
    EXPECT_EQ(countNamed(*menu, "flying head"), 1) << "the head stays until New Game or Options";
}

TEST_F(MainMenuTest, OptionsRemovesTheRisingHeadAndCreditsBuildANewOne) {
    clickButton(2);
    ticks(100);
    ASSERT_NE(flyingHead(), nullptr);
    clickButton(1);
    EXPECT_EQ(countNamed(*menu, "flying head"), 0);
    EXPECT_TRUE(menu->options.active);
    EXPECT_FALSE(menu->newGameButton.active);
    // The options screen has switched the menu's buttons off, so Back must come before Credits can
    // be clicked again.
    click(optionsBackX, optionsBackY);
    clickButton(2);
    ASSERT_NE(flyingHead(), nullptr);
    EXPECT_LT(flyingHead()->bodyPart.progress, 0.01f) << "the new head rises from the bottom again";
}

TEST_F(MainMenuTest, ReturningFromTheOptionsKeepsTheMusicAndTheTitle) {
    ticks(60);
    const float restingProgress = menu->titleSlide.progress;
    clickButton(1);
    const KitSound* track = SoundManager::currentMusic;
    click(optionsBackX, optionsBackY);
    EXPECT_TRUE(menu->active);
    EXPECT_FALSE(menu->options.active);
    EXPECT_TRUE(menu->newGameButton.active);
    EXPECT_FALSE(menu->game.active);
    EXPECT_FLOAT_EQ(menu->titleSlide.progress, restingProgress);
    // Compares the track itself, because starting the same file again would leave the name
    // unchanged.
    EXPECT_EQ(SoundManager::currentMusic, track) << "the menu track plays on";
}

TEST_F(MainMenuTest, ReturningFromAGameRestartsTheMusicAndTheTitle) {
    // The title must be at rest before the game starts; otherwise the low progress checked at the
    // end would not prove a restart.
    ticks(60);
    startGame();
    ticks(5);
    EXPECT_NE(SoundManager::currentMusicName, "fired-up-complete.ogg");
    EXPECT_FALSE(frameDrew("menuback")) << "the menu background is not drawn during a game";
    EXPECT_FALSE(frameDrew("title.png"));
    EXPECT_EQ(currentPointer, menu->game.mousePointer.get());
    holdKey(Kit::KeyEscape, 1);
    click(backToMainX, backToMainY);
    ticks(1); // the game ends in its next tick and the menu comes back
    EXPECT_TRUE(menu->active);
    EXPECT_FALSE(menu->game.active);
    EXPECT_EQ(currentPointer, &menu->pointer);
    EXPECT_EQ(SoundManager::currentMusicName, "fired-up-complete.ogg");
    EXPECT_LT(menu->titleSlide.progress, 0.1f) << "the title drops in again";
}

TEST_F(MainMenuTest, QuitAsksTheLoopToEnd) {
    clickButton(3);
    EXPECT_TRUE(quitRequested);
    EXPECT_FALSE(app->shouldContinue());
}

} // namespace
