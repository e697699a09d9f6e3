// The program as a person uses it, on the headless kit: from the menu through a first game and
// its tutorial, the in-game options, the options screen, the credits, and out with Quit.
#include "ProgramFixture.h"

#include "frontend/OptionsOverlay.h"
#include "game/PlayerShip.h"
#include "gui/MessageBox.h"

namespace {

class WholeProgramTest : public ProgramTest {};

TEST_F(WholeProgramTest, MenuGameOptionsCreditsQuit) {
    ticks(60);
    EXPECT_TRUE(frameDrew("btn_large")) << "the menu shows its buttons";
    EXPECT_TRUE(frameDrew("mouse.tga")) << "and the arrow";

    // New Game: wave 1 fades in, then its tutorial box; a click closes it after two seconds.
    click(400, 315);
    Game& game = menu->game;
    EXPECT_TRUE(game.active);
    EXPECT_EQ(game.wave, 1);
    int waited = 0;
    while (countChildren<MessageBox>(*menu) == 0 && waited < 300) {
        ticks(1);
        ++waited;
    }
    ASSERT_EQ(countChildren<MessageBox>(*menu), 1);
    EXPECT_EQ(waited, 201);
    EXPECT_TRUE(frameDrew("target.tga")) << "the crosshair replaces the arrow";
    ticks(121);
    click(400, 300);
    EXPECT_EQ(countChildren<MessageBox>(*menu), 0);

    // The ship flies right and fires up.
    const float startX = game.ship->x;
    holdKey(Kit::KeyA + ('D' - 'A'), 30);
    EXPECT_GT(game.ship->x, startX + 20);
    HeadlessKit::takeSoundLog();
    HeadlessKit::setMouse(400, 100);
    HeadlessKit::setButtons(true, false);
    ticks(10);
    EXPECT_TRUE(game.ship->hasChildNamed("bullet"));
    HeadlessKit::setButtons(false, false);
    EXPECT_TRUE(logMentions(HeadlessKit::takeSoundLog(), "shoot1.ogg"));

    // Escape opens the options over the frozen game; "Back To Main" ends it.
    holdKey(Kit::KeyEscape, 1);
    EXPECT_EQ(countChildren<OptionsOverlay>(*menu), 1);
    EXPECT_FALSE(game.active);
    click(250, 435);
    ticks(1);
    EXPECT_TRUE(menu->active);
    EXPECT_FALSE(game.active);
    EXPECT_TRUE(frameDrew("menuback"));

    // Options: "No" switches to a window, "Back" returns to the menu.
    click(400, 355);
    EXPECT_TRUE(menu->options.active);
    click(391, 305);
    EXPECT_FALSE(HeadlessKit::fullScreen());
    click(570, 435);
    EXPECT_FALSE(menu->options.active);
    EXPECT_TRUE(menu->newGameButton.active);

    // Credits: the flying head and three lines.
    click(400, 395);
    EXPECT_EQ(countNamed(*menu, "flying head"), 1);
    EXPECT_EQ(countNamed(*menu, "fadetext"), 3);

    // Quit: the loop ends after this frame.
    click(400, 435);
    EXPECT_TRUE(quitRequested);
    EXPECT_FALSE(app->shouldContinue());
}

} // namespace
