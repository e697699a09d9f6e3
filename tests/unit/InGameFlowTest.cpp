// The screens a game opens over itself: the tutorial boxes of the first game, the options on
// Escape (also during a fade-in), and the way back to the menu.
#include "ProgramFixture.h"

#include "base/HighScoreFile.h"
#include "frontend/OptionsOverlay.h"
#include "game/Explosion.h"
#include "game/PlayerShip.h"
#include "gui/MessageBox.h"

namespace {

constexpr int fadeInTicks = 201; // 0.005 a tick in single precision first reaches 1 at the 201st

class InGameFlowTest : public ProgramTest {
  protected:
    int messageBoxes() const { return countChildren<MessageBox>(*menu); }
    int optionsOverlays() const { return countChildren<OptionsOverlay>(*menu); }

    // The release tick of the click is the game's first; the box waits for the whole fade-in.
    void startGameAndExpectTutorialBox() {
        HeadlessKit::takeSoundLog();
        startGame();
        ticks(fadeInTicks - 1);
        EXPECT_EQ(messageBoxes(), 0) << "not during the fade-in";
        ticks(1);
        EXPECT_EQ(messageBoxes(), 1);
        EXPECT_TRUE(logMentions(HeadlessKit::takeSoundLog(), "tutorial.ogg"));
        EXPECT_FALSE(menu->game.active) << "the game stands still behind the box";
    }

    void closeBox() {
        ticks(120);
        click(400, 300);
        ASSERT_EQ(messageBoxes(), 0);
        ASSERT_TRUE(menu->game.active);
    }

    // Types on release, as the name field reads the keys.
    void typeLetters(const std::string& letters) {
        for (const char letter : letters) {
            holdKey(Kit::KeyA + (letter - 'a'), 1);
            ticks(1);
        }
    }

    // A game without tutorial boxes in the way, its last ship just destroyed with this score.
    Game& gameOverWithScore(int score) {
        menu->game.lastTutorialWave = 4;
        startGame();
        ticks(fadeInTicks);
        Game& game = menu->game;
        game.lives = 1;
        game.score = score;
        game.ship->hit();
        EXPECT_TRUE(game.ship->dead);
        EXPECT_EQ(game.lives, 0);
        return game;
    }

    // Ticks until the game is switched off; how many it took.
    int ticksUntilTheGameEnds(int limit) {
        int count = 0;
        while (menu->game.active && count < limit) {
            ticks(1);
            ++count;
        }
        return count;
    }

    void backToMenu() {
        holdKey(Kit::KeyEscape, 1);
        ASSERT_EQ(optionsOverlays(), 1);
        click(250, 435);
        ticks(1);
        ASSERT_TRUE(menu->active);
        ASSERT_FALSE(menu->game.active);
    }
};

TEST_F(InGameFlowTest, TutorialBoxesShowInTheFirstGameOnly) {
    startGameAndExpectTutorialBox();
    EXPECT_EQ(menu->game.wave, 1);
    EXPECT_EQ(menu->game.lastTutorialWave, 1);
    ticks(60);
    click(400, 300);
    EXPECT_EQ(messageBoxes(), 1) << "a click closes the box only after its two seconds";
    closeBox();
    backToMenu();

    startGame();
    ticks(fadeInTicks + 60);
    EXPECT_EQ(messageBoxes(), 0) << "a second game in the same run shows no tutorial";
    EXPECT_EQ(menu->game.wave, 1);
    EXPECT_EQ(countNamed(menu->game, "enemy"), 3) << "but keeps the tutorial's enemy count";
}

TEST_F(InGameFlowTest, EscapeDuringTheFadeInOpensTheOptionsAtFullBrightness) {
    startGame();
    ticks(50);
    ASSERT_LT(menu->game.fader.level, 1.0f);
    holdKey(Kit::KeyEscape, 1);
    EXPECT_EQ(optionsOverlays(), 1);
    EXPECT_FLOAT_EQ(menu->game.fader.level, 1.0f);
    EXPECT_FLOAT_EQ(HeadlessKit::fadeLevel(), 1.0f);
    EXPECT_FALSE(menu->game.active);
    EXPECT_EQ(messageBoxes(), 0);

    ticks(30);
    // Back reacts to the held button: the game resumes, and the fade counts as done.
    HeadlessKit::setMouse(570, 435);
    HeadlessKit::setButtons(true, false);
    ticks(1);
    HeadlessKit::setButtons(false, false);
    EXPECT_EQ(optionsOverlays(), 0);
    EXPECT_TRUE(menu->game.active);
    EXPECT_FALSE(menu->game.endRequested);
    EXPECT_EQ(messageBoxes(), 0);
    ticks(1);
    EXPECT_EQ(messageBoxes(), 1) << "the pending tutorial box opens right away";
}

TEST_F(InGameFlowTest, EscapeHeldOpensAnotherOptionsScreenWhenTheGameRunsAgain) {
    startGameAndExpectTutorialBox();
    closeBox();
    HeadlessKit::setKey(Kit::KeyEscape, true);
    ticks(3);
    EXPECT_EQ(optionsOverlays(), 1) << "the frozen game opens no second one";
    click(570, 435);
    ticks(1);
    EXPECT_EQ(optionsOverlays(), 1) << "the still-held key opens the next one";
    HeadlessKit::setKey(Kit::KeyEscape, false);
    click(570, 435);
    ticks(1);
    EXPECT_EQ(optionsOverlays(), 0);
}

TEST_F(InGameFlowTest, BackToMainEndsTheGameInItsNextTick) {
    startGameAndExpectTutorialBox();
    closeBox();
    holdKey(Kit::KeyEscape, 1);
    HeadlessKit::setMouse(250, 435);
    HeadlessKit::setButtons(true, false); // the screen reacts to the held button at once
    ticks(1);
    HeadlessKit::setButtons(false, false);
    EXPECT_EQ(optionsOverlays(), 0);
    EXPECT_TRUE(menu->game.endRequested);
    EXPECT_TRUE(menu->game.active) << "the overlay gives the game back first";
    ticks(1);
    EXPECT_FALSE(menu->game.active);
    EXPECT_TRUE(menu->active);
    EXPECT_EQ(countNamed(menu->game, "enemy"), 0);
    EXPECT_TRUE(menu->quitButton.active);
    EXPECT_FALSE(menu->options.active);
}

// Back To Main during the first wave's fade-in, with Escape let go or still held: the options
// count the fade as done, yet the ending game opens neither the box nor another options screen,
// starts no wave, and goes to the menu for good; the box it never showed is the next game's.
TEST_F(InGameFlowTest, BackToMainDuringTheFadeInLeavesOnceAndKeepsTheBoxForTheNextGame) {
    for (const bool escapeHeld : {false, true}) {
        SCOPED_TRACE(escapeHeld ? "Escape held" : "Escape let go");
        startGame();
        ticks(50);
        HeadlessKit::setKey(Kit::KeyEscape, true);
        ticks(1);
        HeadlessKit::setKey(Kit::KeyEscape, escapeHeld);
        ASSERT_EQ(optionsOverlays(), 1);
        click(250, 435);
        HeadlessKit::setKey(Kit::KeyEscape, false);
        EXPECT_FALSE(menu->game.active);
        EXPECT_TRUE(menu->active);
        EXPECT_EQ(messageBoxes(), 0);
        EXPECT_EQ(optionsOverlays(), 0);
        EXPECT_EQ(menu->game.lastTutorialWave, -1);
        ticks(300);
        EXPECT_FALSE(menu->game.active) << "nothing closed later brings the game back";
        EXPECT_EQ(menu->game.wave, 1) << "no second wave started";
        EXPECT_EQ(countNamed(menu->game, "enemy"), 0);
        EXPECT_EQ(messageBoxes() + optionsOverlays(), 0);
    }
    startGameAndExpectTutorialBox();
}

TEST_F(InGameFlowTest, ABetterScoreIsEnteredOnlyAfterEveryExplosionHasEnded) {
    Game& game = gameOverWithScore(100);
    ASSERT_GT(game.score, game.hiScore);
    ticks(10);
    // A blast that outlasts the ship's own: the entry waits for it too.
    game.insertChild(new Explosion(1500, 1000, 1, 1, 1), 1);
    int waited = 0;
    while (game.ship->hasChildNamed("explosion") || game.hasChildNamed("explosion")) {
        ASSERT_FALSE(game.hasChildNamed("highscore")) << "entry shown while an explosion plays";
        ticks(1);
        ASSERT_LT(++waited, 1000);
    }
    ticks(1);
    ASSERT_TRUE(game.hasChildNamed("highscore"));
    EXPECT_TRUE(game.hasChildNamed("fadetext")) << "the game-over text still shows";

    typeLetters("abc");
    holdKey(Kit::KeyReturn, 1);
    ticks(2);
    EXPECT_FALSE(game.hasChildNamed("highscore"));
    EXPECT_EQ(game.score, 0) << "no second entry follows";
    EXPECT_LT(ticksUntilTheGameEnds(600), 600) << "the game ends once the game-over text has faded";
    EXPECT_FALSE(game.hasChildNamed("highscore"));
    const HighScoreRecord saved = readHighScore();
    EXPECT_EQ(saved.name, "abc");
    EXPECT_EQ(saved.score, 100);
}

TEST_F(InGameFlowTest, AScoreEqualToTheRecordAsksForNoName) {
    Game& game = gameOverWithScore(20);
    ASSERT_EQ(game.score, game.hiScore);
    int ended = 0;
    while (menu->game.active && ended < 1000) {
        ASSERT_FALSE(game.hasChildNamed("highscore"));
        ticks(1);
        ++ended;
    }
    EXPECT_FALSE(menu->game.active);
    EXPECT_TRUE(menu->active);
}

// A damaged record reads below zero: every score beats it, the 0 that the saved entry leaves
// too, yet a game asks for the name once; the next game may ask again.
TEST_F(InGameFlowTest, ARecordBelowZeroAsksForTheNameOncePerGame) {
    ASSERT_TRUE(writeHighScore("Vezuz", -1));
    Game& game = gameOverWithScore(100);
    ASSERT_EQ(game.hiScore, -1);
    for (int i = 0; i < 1000 && !game.hasChildNamed("highscore"); ++i)
        ticks(1);
    ASSERT_TRUE(game.hasChildNamed("highscore"));
    typeLetters("abc");
    holdKey(Kit::KeyReturn, 1);
    ticks(2);
    int waited = 0;
    while (game.active && waited < 1000) {
        ASSERT_FALSE(game.hasChildNamed("highscore")) << "a second entry after " << waited << " ticks";
        ticks(1);
        ++waited;
    }
    EXPECT_FALSE(game.active);
    EXPECT_EQ(readHighScore().score, 100);

    gameOverWithScore(150);
    for (int i = 0; i < 1000 && !game.hasChildNamed("highscore"); ++i)
        ticks(1);
    EXPECT_TRUE(game.hasChildNamed("highscore"));
}

TEST_F(InGameFlowTest, LeavingThroughTheOptionsDropsAnUnsavedEntry) {
    Game& game = gameOverWithScore(100);
    for (int i = 0; i < 1000 && !game.hasChildNamed("highscore"); ++i)
        ticks(1);
    ASSERT_TRUE(game.hasChildNamed("highscore"));
    backToMenu();
    EXPECT_FALSE(game.hasChildNamed("highscore")) << "it would sit in the next game, reading its keys";
    EXPECT_EQ(readHighScore().score, 20) << "nothing was saved";
}

} // namespace
