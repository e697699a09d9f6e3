// The autopilot as a player: its fingers type a name the real name field accepts, and at the
// ship's controls it aims across the world's seams, fires, bombs crowds, flees grown eaters and
// collects bonuses, all through the keys, the mouse and its buttons.
#include "tools/autopilot/Autopilot.h"
#include "ProgramFixture.h"
#include "base/HighScoreFile.h"
#include "game/Bonus.h"
#include "game/Enemy.h"
#include "game/Game.h"
#include "game/PlayerShip.h"
#include "gui/GuiEdit.h"
#include "kit/headless/HeadlessKit.h"
#include "tools/autopilot/HeadlessHands.h"
#include "tools/autopilot/ShipPilot.h"
#include "tools/autopilot/Typist.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct TypedName {
    std::string asked;
    std::string typed;
};

class TypistTest : public ::testing::TestWithParam<TypedName> {
  protected:
    void TearDown() override { HeadlessKit::releaseAll(); }
};

} // namespace

TEST_P(TypistTest, TheNameFieldGetsTheNameAndThenEnter) {
    GuiEdit field;
    Typist typist;
    Controls controls;
    typist.start(GetParam().asked);
    int ticks = 0;
    while (typist.busy() && ticks < 1000) {
        typist.step(controls);
        handToHeadlessKit(controls);
        field.update();
        ++ticks;
    }
    typist.step(controls); // idle afterwards: every key let go
    handToHeadlessKit(controls);
    field.update();
    EXPECT_EQ(field.text, GetParam().typed);
    EXPECT_TRUE(field.enterPressed);
    for (const bool down : controls.keys)
        EXPECT_FALSE(down);
}

INSTANTIATE_TEST_SUITE_P(Names, TypistTest,
                         ::testing::Values(TypedName{"Autopilot", "Autopilot"}, TypedName{"ACE", "ACE"},
                                           TypedName{"ace 42", "ace 42"}, TypedName{"a-b!c", "abc"},
                                           TypedName{"", ""}));

namespace {

// The real program with a game just started; each test lays out the field as it likes and asks
// the pilot what it would do with its hands.
class ShipPilotTest : public ProgramTest {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        startGame();
        game().removeChildrenNamed("enemy", true);
        ship().x = 1000.0f;
        ship().y = 1000.0f;
        ship().angle = 0.0f;
    }
    Game& game() { return menu->game; }
    PlayerShip& ship() { return *menu->game.ship; }
    Enemy& addEnemy(int kind, float x, float y, float size = 1.0f) {
        auto* enemy = new Enemy(kind, x, y);
        enemy->size = size;
        game().addChild(enemy);
        return *enemy;
    }
    Controls fly() {
        Controls controls;
        pilot.fly(game(), controls);
        return controls;
    }

    ShipPilot pilot;
};

struct AimCase {
    const char* what;
    float shipX;
    float enemyX;
    bool right; // the crosshair lands right of the ship
};

class ShipPilotAimTest : public ShipPilotTest, public testing::WithParamInterface<AimCase> {};

} // namespace

TEST_P(ShipPilotAimTest, AimsAtTheNearestImageOfTheEnemyAndFires) {
    ship().x = GetParam().shipX;
    addEnemy(8, GetParam().enemyX, 1000.0f);
    const Controls controls = fly();
    EXPECT_EQ(controls.mouseX > 400, GetParam().right) << GetParam().what;
    EXPECT_NEAR(controls.mouseY, 300 + 32 - SHIP_HEIGHT / 2, 3) << GetParam().what;
    EXPECT_TRUE(controls.leftButton) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(Seams, ShipPilotAimTest,
                         testing::Values(AimCase{"plain right", 1000.0f, 1300.0f, true},
                                         AimCase{"plain left", 1000.0f, 700.0f, false},
                                         AimCase{"left across the seam", 10.0f, 2900.0f, false},
                                         AimCase{"right across the seam", 3000.0f, 100.0f, true}));

TEST_F(ShipPilotTest, HoldsFireWhileEveryEnemyIsOutOfRange) {
    addEnemy(8, 2100.0f, 1000.0f);
    EXPECT_FALSE(fly().leftButton);
}

TEST_F(ShipPilotTest, FleesAGrownEaterBeforeAnythingElse) {
    addEnemy(EATER_KIND, 1200.0f, 1000.0f, 4.0f); // right of the ship
    addEnemy(8, 700.0f, 1000.0f);                 // a small one on the way out, farther off
    const Controls controls = fly();
    EXPECT_TRUE(controls.keyDown(Kit::KeyLeft));
    EXPECT_FALSE(controls.keyDown(Kit::KeyRight));
}

TEST_F(ShipPilotTest, ThrowsTheBombIntoACrowdAndOnlyThere) {
    for (int i = 0; i < 6; ++i)
        addEnemy(8, 1200.0f + 20.0f * i, 980.0f + 15.0f * i); // 200 pixels ahead, angle 0
    EXPECT_TRUE(fly().rightButton);
    ship().hasBomb = false;
    EXPECT_FALSE(fly().rightButton);
    ship().hasBomb = true;
    game().removeChildrenNamed("enemy", true);
    addEnemy(8, 1200.0f, 1000.0f);
    addEnemy(8, 1250.0f, 1000.0f);
    EXPECT_FALSE(fly().rightButton);
}

TEST_F(ShipPilotTest, FliesOverANearBonus) {
    game().insertChild(new Bonus(1000.0f, 750.0f), 1); // 250 pixels above
    const Controls controls = fly();
    EXPECT_TRUE(controls.keyDown(Kit::KeyUp));
    EXPECT_FALSE(controls.keyDown(Kit::KeyDown));
}

TEST_F(ShipPilotTest, LetsGoOfEverythingWhileTheShipIsDestroyed) {
    addEnemy(8, 1100.0f, 1000.0f);
    ship().dead = true;
    const Controls controls = fly();
    EXPECT_FALSE(controls.leftButton);
    EXPECT_FALSE(controls.rightButton);
    for (const bool down : controls.keys)
        EXPECT_FALSE(down);
}

namespace {

class AutopilotProgramTest : public ProgramTest {
  protected:
    // The autopilot at the controls for up to the given number of ticks, or until done says so.
    template <typename Done> void play(int most, Done done) {
        for (int i = 0; i < most && !done(); ++i) {
            handToHeadlessKit(autopilot.decide(*app->root));
            ticks(1);
        }
    }
    Autopilot autopilot;
};

} // namespace

// From the menu through the tutorial boxes to a game over with a better score, whose name it
// types, and on to the next game.
TEST_F(AutopilotProgramTest, PlaysAWholeGameAndEntersItsName) {
    Game& game = menu->game;
    play(200, [&] { return game.active; });
    ASSERT_TRUE(game.active) << "the autopilot never clicked New Game";
    play(6000, [&] { return autopilot.record().boxesClosed >= 2; });
    EXPECT_GE(autopilot.record().boxesClosed, 2);
    EXPECT_GE(game.wave, 2);
    game.lives = 1; // the last life, so the game ends within the test's time
    play(40000, [&] { return autopilot.record().gamesStarted >= 2; });
    EXPECT_EQ(autopilot.record().gamesStarted, 2);
    EXPECT_EQ(autopilot.record().namesEntered, 1);
    const HighScoreRecord record = readHighScore();
    EXPECT_EQ(record.name, "Autopilot");
    EXPECT_EQ(record.score, autopilot.record().bestScore);
}
