// Enemies: the chase of the nearest ship image, each kind's way, the eater's meals and hunt,
// splitting and shrinking under fire, contact with the ship, and the last enemy's sound.
#include "PlayfieldFixture.h"

#include "game/Explosion.h"

#include <cmath>

namespace {

using playfield::countOf;
using playfield::Playfield;
using playfield::sounds;

// Gives the enemy tests a sheet for each kind and a way to measure one tick's movement. Most tests
// place enemies around the ship, which stands at (400, 500) facing up, run a tick and compare the
// step or the game's children with worked values.
class Enemies : public Playfield {
  protected:
    void SetUp() override {
        for (int kind = 0; kind < DataSet::ENEMY_KIND_COUNT; ++kind)
            playfield::writePicture("enemy" + std::to_string(kind) + ".tga", 256, 192);
        Playfield::SetUp();
    }
    struct Step {
        float dx, dy;
    };
    // How far an enemy moves in one tick.
    Step stepOf(Enemy* enemy) {
        // The position is copied before the tick and the enemy is read again after it, so it must
        // still exist by then. An enemy that is eaten or touches the ship cannot be measured this
        // way.
        const float x = enemy->x;
        const float y = enemy->y;
        tick();
        return Step{enemy->x - x, enemy->y - y};
    }
};

TEST_F(Enemies, KindsStartWithTheirSpeedAndColour) {
    struct Case {
        int kind;
        float speed, red, green, blue;
    };
    // Speed falls by 0.5 per kind from 4.5, so kind 5 gets 4.5 - 2.5 = 2.
    const Case cases[] = {{0, 4.5f, 0, 1, 0}, {2, 3.5f, 1, 0.5f, 0.25f}, {4, 2.5f, 1, 0.5f, 0.25f},
                          {5, 2.0f, 1, 1, 0}, {6, 1.5f, 0, 1, 0},        {7, 1.0f, 0, 1, 1},
                          {8, 0.5f, 1, 0, 0}};
    for (const auto& c : cases) {
        const Enemy enemy(c.kind, 0, 0);
        EXPECT_EQ(enemy.speed, c.speed) << "kind " << c.kind;
        EXPECT_EQ(enemy.explosionRed, c.red);
        EXPECT_EQ(enemy.explosionGreen, c.green);
        EXPECT_EQ(enemy.explosionBlue, c.blue);
        // The 256 by 192 sheet holds four columns and three rows of 64 pixels: frame 5 is column
        // 1, row 1, and frame 11 is column 3.
        EXPECT_EQ(enemy.frames[5].srcX, 64);
        EXPECT_EQ(enemy.frames[5].srcY, 64);
        EXPECT_EQ(enemy.frames[11].srcX, 192);
    }
}

TEST_F(Enemies, RangeChasersWaitBeyondFiveHundred) {
    struct Case {
        int kind;
        float distance;
        bool moves;
    };
    // The limit is inclusive, so kind 0 moves at exactly 500 and waits at 501. Kind 2 has no such
    // limit and comes on from 1200.
    const Case cases[] = {
        {0, 501, false}, {0, 500, true}, {1, 500.5f, false}, {1, 499, true}, {2, 1200, true}};
    for (const auto& c : cases) {
        // On the ship's own row, so the whole step shows in dx.
        Enemy* enemy = addEnemy(c.kind, 400 + c.distance, 500);
        const Step step = stepOf(enemy);
        EXPECT_EQ(step.dx != 0.0f, c.moves) << "kind " << c.kind << " at " << c.distance;
        if (c.moves) {
            EXPECT_NEAR(step.dx, -enemy->speed, 1e-4f);
        }
        // Removed so that the next case starts without this enemy on the field.
        game.removeChild(enemy, true);
    }
}

TEST_F(Enemies, ChaseTheNearestWrapImageOfTheShip) {
    struct Case {
        float shipX, shipY, enemyX, enemyY, dx, dy; // direction of the first step
    };
    // In the first four cases the way across the world's edge is shorter: with the ship at x 100
    // and the enemy at 3000, the enemy goes right, away from the ship's own position. The last
    // case is near enough for the direct way.
    const Case cases[] = {{100, 500, 3000, 500, 1, 0},
                          {3000, 500, 100, 500, -1, 0},
                          {100, 100, 100, 1900, 0, 1},
                          {100, 1900, 100, 100, 0, -1},
                          {1000, 1000, 1500, 1000, -1, 0}};
    for (const auto& c : cases) {
        ship->x = c.shipX;
        ship->y = c.shipY;
        Enemy* enemy = addEnemy(8, c.enemyX, c.enemyY);
        const Step step = stepOf(enemy);
        // Kind 8 moves 0.5 per tick, so the unit direction is halved.
        EXPECT_NEAR(step.dx, c.dx * 0.5f, 1e-3f) << c.enemyX << ", " << c.enemyY;
        EXPECT_NEAR(step.dy, c.dy * 0.5f, 1e-3f) << c.enemyX << ", " << c.enemyY;
        game.removeChild(enemy, true);
    }
}

TEST_F(Enemies, ShyKindBacksAwayWhileTheShipFacesIt) {
    // The ship faces up (90). Ahead of it is above it, on the screen.
    struct Case {
        float x, y;
        float dx, dy;
    };
    // The last case lies (300, -200) from the ship, a distance of 360.56, so at speed 3 the step
    // away is 3 * 300 / 360.56 = 2.496 across and -1.664 down.
    const Case cases[] = {{400, 300, 0, -3}, // ahead: moves away
                          {400, 700, 0, -3}, // behind: comes on
                          {700, 500, -3, 0}, // exactly side-on: comes on
                          {100, 500, 3, 0},
                          {700, 300, 2.49615f, -1.66410f}}; // ahead and to the right: backs off
    for (const auto& c : cases) {
        Enemy* enemy = addEnemy(3, c.x, c.y);
        const Step step = stepOf(enemy);
        EXPECT_NEAR(step.dx, c.dx, 1e-3f) << c.x << ", " << c.y;
        EXPECT_NEAR(step.dy, c.dy, 1e-3f) << c.x << ", " << c.y;
        game.removeChild(enemy, true);
    }
}

TEST_F(Enemies, EnemyOnItsTargetStandsStill) {
    ship->dead = true; // so that standing on it is not a contact
    // At distance zero there is no direction to take. Dividing by it would give a NaN, which would
    // fail both comparisons.
    for (int kind : {2, 3, 5, 8}) {
        Enemy* enemy = addEnemy(kind, ship->x, ship->y);
        const Step step = stepOf(enemy);
        EXPECT_EQ(step.dx, 0.0f) << "kind " << kind;
        EXPECT_EQ(step.dy, 0.0f) << "kind " << kind;
        game.removeChild(enemy, true);
    }
}

TEST_F(Enemies, WobblerSwingsAcrossTheDiagonal) {
    Enemy* enemy = addEnemy(5, 1400, 500);
    const Step first = stepOf(enemy);
    // The same swing is added to x and y, hence the diagonal. Its angle is 0.05 per tick of the
    // counter, and the chase itself runs only along x here.
    const float wobble = 2.0f * std::sin(0.05f);
    EXPECT_NEAR(first.dx, -2.0f + wobble, 1e-4f);
    EXPECT_NEAR(first.dy, wobble, 1e-4f);
    // With the first tick this makes 63, and 63 * 0.05 = 3.15 is about pi, the end of the half
    // swing that pushes down.
    tick(62);
    EXPECT_EQ(enemy->counter, 63);
    EXPECT_GT(enemy->y, 540.0f); // half a swing pushed it well off its line
    // Now at 126 ticks, or 6.3, about a full turn.
    tick(63);
    EXPECT_LT(std::fabs(enemy->y - 500.0f), 25.0f); // and the other half brought it back
}

TEST_F(Enemies, EaterThatEatsKeepsHeadingForTheShipThatTick) {
    Enemy* eater = addEnemy(EATER_KIND, 1000, 1000);
    Enemy* prey = addEnemy(7, 1060, 1000); // boxes overlap
    // Stopped, so that the prey stays within reach of the eater.
    prey->speed = 0.0f;
    const Step step = stepOf(eater);
    // A meal adds 0.5 to the size.
    EXPECT_EQ(eater->size, 1.5f);
    EXPECT_EQ(countOf(sounds(), "blip.ogg"), 1);
    // Still its first speed, 1.5, and towards the ship rather than the prey.
    const float d = std::sqrt(600.0f * 600.0f + 500.0f * 500.0f);
    EXPECT_NEAR(step.dx, -600.0f / d * 1.5f, 1e-4f);
    EXPECT_NEAR(step.dy, -500.0f / d * 1.5f, 1e-4f);
    EXPECT_EQ(childrenNamed(game, "enemy").size(), 1u) << "the prey vanished in its own update";
    // Being eaten is not a kill: the prey leaves neither explosion nor bonus.
    EXPECT_FALSE(game.hasChildNamed("explosion"));
    EXPECT_FALSE(game.hasChildNamed("bonus"));
}

TEST_F(Enemies, TwoEatersCannotShareOneMeal) {
    Enemy* first = addEnemy(EATER_KIND, 1000, 1000);
    Enemy* second = addEnemy(EATER_KIND, 1120, 1000);
    addEnemy(7, 1060, 1000)->speed = 0.0f; // touching both eaters
    tick();
    // 1.5 + 1.0; a meal counted for both would give 3.0. The sum leaves open which of the two gets
    // it.
    EXPECT_EQ(first->size + second->size, 2.5f) << "one meal, one growth";
    EXPECT_EQ(countOf(sounds(), "blip.ogg"), 1);
}

TEST_F(Enemies, EaterHuntsPreyForEightMealsThenTheShip) {
    struct Case {
        float size;
        bool withPrey;
        bool towardsPrey;
        float speed;
    };
    // Speed is 2 * size - 1, capped at 7: size 3 gives 5, while 4.5 would give 8 and is held at 7.
    // Eight meals of 0.5 take size 1 to 5, and from there on the eater ignores prey.
    const Case cases[] = {{1.0f, true, true, 1},  {1.5f, true, true, 2},   {3.0f, true, true, 5},
                          {3.5f, true, true, 6},  {4.5f, true, true, 7},   {5.0f, true, false, 7},
                          {9.0f, true, false, 7}, {1.0f, false, false, 1}, {2.0f, false, false, 3}};
    const float shipDistance = std::sqrt(1100.0f * 1100.0f + 500.0f * 500.0f);
    for (const auto& c : cases) {
        Enemy* eater = addEnemy(EATER_KIND, 1500, 1000);
        eater->size = c.size;
        // The prey is straight below and 800 away, nearer than the ship at about 1208, so the two
        // targets give clearly different steps.
        Enemy* prey = c.withPrey ? addEnemy(8, 1500, 1800) : nullptr;
        if (prey != nullptr) prey->speed = 0.0f;
        const Step step = stepOf(eater);
        EXPECT_EQ(eater->speed, c.speed) << "size " << c.size;
        const Step expected = c.towardsPrey
                                  ? Step{0.0f, c.speed}
                                  : Step{-1100.0f / shipDistance * c.speed, -500.0f / shipDistance * c.speed};
        EXPECT_NEAR(step.dx, expected.dx, 1e-3f) << "size " << c.size;
        EXPECT_NEAR(step.dy, expected.dy, 1e-3f) << "size " << c.size;
        game.removeChildrenNamed("enemy", true);
    }
}

TEST_F(Enemies, EaterPicksTheNearestNonEaterEarliestOnATie) {
    Enemy* eater = addEnemy(EATER_KIND, 1500, 1000);
    addEnemy(EATER_KIND, 1500, 1100)->speed = 0.0f; // other eaters are no prey
    addEnemy(8, 1700, 1000)->speed = 0.0f;          // a tie: the first one wins
    addEnemy(8, 1300, 1000)->speed = 0.0f;
    addEnemy(8, 1500, 1201)->speed = 0.0f;
    // The other eater at 100 is passed over and the enemy at 201 is just too far. The two at 200
    // tie, and the one added first, to the right, is taken.
    const Step step = stepOf(eater);
    EXPECT_NEAR(step.dx, 1.0f, 1e-4f);
    EXPECT_NEAR(step.dy, 0.0f, 1e-4f);
}

TEST_F(Enemies, EaterTakesAHitPerHalfSizeAboveOne) {
    struct Case {
        float size;
        int hitsToKill;
    };
    // A hit takes 0.5 off until the size is 1, and the next one kills: size 3 needs four hits to
    // shrink and a fifth to die.
    const Case cases[] = {{1.0f, 1}, {1.5f, 2}, {3.0f, 5}};
    for (const auto& c : cases) {
        Enemy* eater = addEnemy(EATER_KIND, 1500, 1000);
        eater->size = c.size;
        int hits = 0;
        // The limit of 20 ends the loop if the eater never dies.
        while (!eater->dead && hits < 20) {
            eater->hit();
            ++hits;
            if (!eater->dead) {
                // The counter holds the two ticks of standing still that follow a survived hit.
                EXPECT_EQ(eater->counter, 2);
            }
        }
        EXPECT_EQ(hits, c.hitsToKill) << "size " << c.size;
        EXPECT_EQ(eater->size, 1.0f);
        game.removeChildrenNamed("enemy", true);
        game.removeChildrenNamed("explosion", true);
        game.removeChildrenNamed("bonus", true);
    }
}

TEST_F(Enemies, ShrunkEaterStandsStillForTwoTicks) {
    Enemy* eater = addEnemy(EATER_KIND, 1500, 1000);
    eater->size = 2.0f;
    // Shrinks from 2.0 to 1.5 and survives, which starts the pause.
    eater->hit();
    EXPECT_EQ(sounds(), std::vector<std::string>{"hitbug.ogg"});
    EXPECT_EQ(stepOf(eater).dx, 0.0f);
    EXPECT_EQ(stepOf(eater).dx, 0.0f);
    EXPECT_NE(stepOf(eater).dx, 0.0f);
}

TEST_F(Enemies, SplitterBecomesAtMostFourFasterPieces) {
    Enemy* original = addEnemy(4, 1000, 1000);
    original->hit();
    std::vector<SceneNode*> pieces = childrenNamed(game, "enemy");
    ASSERT_EQ(pieces.size(), 2u);
    // The new piece goes in at index 2 of the game's children, the place a killed enemy's
    // explosion also takes.
    auto* piece = static_cast<Enemy*>(game.children[2]);
    ASSERT_NE(piece, original);
    // The piece appears 40 to the right of the original and 40 below it.
    EXPECT_EQ(piece->x, 1040.0f);
    EXPECT_EQ(piece->y, 1040.0f);
    for (const Enemy* e : {original, piece}) {
        // A split takes 0.25 off the size and adds 1 to the speed, for both halves: 1.0 and 2.5
        // become 0.75 and 3.5, then 0.5 and 4.5.
        EXPECT_EQ(e->size, 0.75f);
        EXPECT_EQ(e->speed, 3.5f);
    }
    EXPECT_EQ(original->counter, 30);
    EXPECT_EQ(piece->counter, 27);
    EXPECT_EQ(sounds(), std::vector<std::string>{"hitbug.ogg"});
    EXPECT_FALSE(original->dead);

    original->hit();
    piece->hit();
    // The list is a copy taken at the time of the call, so it has to be fetched again after the
    // hits.
    pieces = childrenNamed(game, "enemy");
    EXPECT_EQ(pieces.size(), 4u);
    for (SceneNode* node : pieces) {
        EXPECT_EQ(static_cast<Enemy*>(node)->size, 0.5f);
        EXPECT_EQ(static_cast<Enemy*>(node)->speed, 4.5f);
    }
    original->hit();
    EXPECT_TRUE(original->dead);
    // No tick has run since the death, so the dead piece still counts among the four.
    EXPECT_EQ(childrenNamed(game, "enemy").size(), 4u) << "a piece of 0.5 dies, it does not split";
}

TEST_F(Enemies, SplitPiecesStandStillTheOldOneThreeTicksLonger) {
    Enemy* original = addEnemy(4, 1000, 1000);
    original->hit();
    auto* piece = static_cast<Enemy*>(game.children[2]);
    // The piece's counter of 27 runs out here and it moves on tick 28. The original waits for 30
    // and moves on tick 31, which is 27 + 1 + 2 + 1.
    tick(27);
    EXPECT_EQ(piece->x, 1040.0f);
    EXPECT_EQ(original->x, 1000.0f);
    tick();
    EXPECT_NE(piece->x, 1040.0f);
    tick(2);
    EXPECT_EQ(original->x, 1000.0f);
    tick();
    EXPECT_NE(original->x, 1000.0f);
}

TEST_F(Enemies, KilledEnemyLeavesItsExplosionAtTheThirdPlace) {
    Enemy* enemy = addEnemy(5, 1234.5f, 876.5f);
    enemy->kill(false);
    EXPECT_TRUE(enemy->dead);
    // The cast gives null if something other than an explosion stands at index 2, and the
    // assertion then stops the test.
    auto* explosion = dynamic_cast<Explosion*>(game.children[2]);
    ASSERT_NE(explosion, nullptr);
    EXPECT_EQ(explosion->x, 1234);
    EXPECT_EQ(explosion->y, 876);
    // Yellow, the explosion colour of kind 5.
    EXPECT_EQ(explosion->frames[0].tintR, 1.0f);
    EXPECT_EQ(explosion->frames[0].tintG, 1.0f);
    EXPECT_EQ(explosion->frames[0].tintB, 0.0f);
    EXPECT_EQ(sounds(), std::vector<std::string>{"explodebug.ogg"});
}

TEST_F(Enemies, TouchingTheShipCostsItAndTakesTheEnemyAway) {
    struct Case {
        int kind;
        float x, y;
        bool touches;
    };
    // The ship's box is (400, 500, 47, 54); the eater reaches 30 * size from centre to centre.
    const Case cases[] = {{2, 447, 500, true},
                          {2, 447.1f, 500, false},
                          {2, 400, 436, true},
                          {2, 400, 435.9f, false},
                          {2, 336, 554, true},
                          {2, 335.9f, 554, false},
                          {EATER_KIND, 421.4f, 495, true},
                          {EATER_KIND, 421.5f, 495, false}};
    for (const auto& c : cases) {
        // A touching case leaves the ship dead, and a dead ship is not touched again.
        ship->reset();
        Enemy* enemy = addEnemy(c.kind, c.x, c.y);
        enemy->speed = 0.0f;
        enemy->counter = 5; // keeps the eater still too
        tick();
        EXPECT_EQ(ship->dead, c.touches) << "kind " << c.kind << " at " << c.x << ", " << c.y;
        EXPECT_EQ(childrenNamed(game, "enemy").empty(), c.touches);
        EXPECT_FALSE(game.hasChildNamed("explosion"));
        game.removeChildrenNamed("enemy", true);
        // Whatever the case hung on the ship is deleted by hand, and the list is cleared
        // afterwards so that no freed pointer stays in it.
        for (SceneNode* child : ship->children)
            delete child;
        ship->children.clear();
    }
    // Contact took the only enemy away several times, yet that does not count as clearing the
    // level.
    EXPECT_EQ(countOf(sounds(), "levelcleared.ogg"), 0);
}

TEST_F(Enemies, NothingTouchesADeadShip) {
    ship->dead = true;
    // Placed exactly on the ship, where a living one would be touched at once.
    Enemy* enemy = addEnemy(2, 400, 500);
    tick(3);
    EXPECT_EQ(childrenNamed(game, "enemy").size(), 1u);
    EXPECT_FALSE(enemy->dead);
}

TEST_F(Enemies, LastEnemyRemovedSoundsTheLevelCleared) {
    Enemy* first = addEnemy(8, 2000, 1500);
    Enemy* second = addEnemy(8, 2100, 1500);
    first->kill(false);
    // The killed enemy goes in this tick, but the second is still there, so no sound yet.
    tick();
    EXPECT_EQ(countOf(sounds(), "levelcleared.ogg"), 0);
    // Only the flag is set, without kill(), and the removal in the next tick still sounds the
    // level cleared.
    second->dead = true; // eaten
    tick();
    EXPECT_EQ(countOf(sounds(), "levelcleared.ogg"), 1);
}

TEST_F(Enemies, DrawsItsFrameScaledWithShadowAndLeavesTheScaleOnTheFrame) {
    Enemy* enemy = addEnemy(EATER_KIND, 100.9f, 200.1f);
    enemy->size = 2.5f;
    enemy->animCounter = 7;
    enemy->draw();
    ASSERT_EQ(viewport->drawQueue.size(), 2u);
    // The shadow is queued first, 10 to the right, so the enemy itself is drawn over it. Fractions
    // are cut: 100.9 becomes 100.
    EXPECT_EQ(viewport->drawQueue[0].x, 110);
    EXPECT_EQ(viewport->drawQueue[1].x, 100);
    EXPECT_EQ(viewport->drawQueue[1].y, 200);
    EXPECT_EQ(viewport->drawQueue[1].sprite.scale, 2.5f);
    // Two ticks per frame, so a counter of 7 shows frame 7 / 2 = 3.
    EXPECT_EQ(viewport->drawQueue[1].sprite.srcX, 3 * 64);
    EXPECT_EQ(enemy->frames[3].scale, 2.5f);
}

TEST_F(Enemies, AnimationRunsTwoTicksPerFrameForThePictureBox) {
    Enemy enemy(1, 0, 0);
    for (int i = 0; i < 25; ++i)
        enemy.animate();
    // Twelve frames of two ticks make a run of 24, so the 25th step brings the counter back round
    // to 1.
    EXPECT_EQ(enemy.animCounter, 1);
    for (int i = 0; i < 4; ++i)
        enemy.animate();
    // Four more steps make the counter 5, and 5 / 2 is frame 2. This draw is looked up in the
    // kit's record because drawFrameAt reaches it at once, not through the viewport's queue.
    const std::size_t before = HeadlessKit::pendingDraws().size();
    enemy.drawFrameAt(368, 370);
    ASSERT_EQ(HeadlessKit::pendingDraws().size(), before + 1);
    const auto& draw = HeadlessKit::pendingDraws().back();
    EXPECT_EQ(draw.args[0], 2 * 64.0f); // frame 2 of the sheet
    EXPECT_EQ(draw.args[4], 368.0f);
    EXPECT_EQ(draw.args[5], 370.0f);
}

} // namespace
