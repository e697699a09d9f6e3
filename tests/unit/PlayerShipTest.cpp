// The ship: aim, thrust and friction, the flame, the guns and their cadence, the bomb, trimming
// of its children, the shield and death.
#include "PlayfieldFixture.h"

#include "game/Bullet.h"

namespace {

using playfield::countOf;
using playfield::Playfield;
using playfield::sounds;

// The letter keys follow one another from KeyA, so W is KeyA + 22.
constexpr int keyW = Kit::KeyA + ('W' - 'A');
constexpr int keyS = Kit::KeyA + ('S' - 'A');
constexpr int keyD = Kit::KeyA + ('D' - 'A');

// Adds to the playfield fixture the views these tests share: the ship's live shots and the number
// of sprites it queues.
class Ship : public Playfield {
  protected:
    // Bombs are included, since they carry the name "bullet" too. The name check is what makes the
    // cast valid, and the order is that of the children, oldest first. Fetch the list again after
    // a tick, because shots that end leave it.
    std::vector<Bullet*> bullets() const {
        std::vector<Bullet*> found;
        for (SceneNode* child : ship->children)
            if (child->name == "bullet") found.push_back(static_cast<Bullet*>(child));
        return found;
    }
    // The ship's own draws, in world coordinates.
    std::size_t drawShip() {
        // The queue is emptied first so that the count covers this one draw. The viewport is not
        // drawn, so the entries stay in the queue for inspection.
        viewport->drawQueue.clear();
        ship->draw();
        return viewport->drawQueue.size();
    }
};

TEST_F(Ship, AimsFromTheScreenCentreAndKeepsItsAngleThere) {
    struct Case {
        int mouseX, mouseY;
        float angle;
    };
    // Angles run counter-clockwise from the right, so the top of the screen is 90. The last case
    // puts the mouse exactly on the centre, where there is no direction, and expects the 270 left
    // by the case before it, so the order matters.
    const Case cases[] = {{500, 300, 0}, {400, 100, 90}, {100, 300, 180}, {400, 599, 270}, {400, 300, 270}};
    for (const auto& c : cases) {
        HeadlessKit::setMouse(c.mouseX, c.mouseY);
        tick();
        EXPECT_EQ(ship->angle, c.angle) << c.mouseX << ", " << c.mouseY;
    }
    ship->dead = true; // a destroyed ship still turns
    HeadlessKit::setMouse(500, 300);
    tick();
    EXPECT_EQ(ship->angle, 0.0f);
}

TEST_F(Ship, OneKeyHeldSettlesAtFourPointNineSix) {
    // Each tick adds 0.1 of thrust and takes 0.04 of friction, a gain of 0.06. After 82 ticks the
    // speed is 4.92. The next tick reaches 5.02, is clamped to 5 and loses 0.04, which gives 4.96
    // from then on.
    HeadlessKit::setKey(keyD, true);
    tick();
    EXPECT_NEAR(ship->velocityX, 0.06f, 1e-6f);
    EXPECT_NEAR(ship->x, 400.06f, 1e-4f);
    tick(81);
    EXPECT_LT(ship->velocityX, 4.96f - 0.01f); // still climbing after 82 ticks
    tick();
    EXPECT_NEAR(ship->velocityX, 4.96f, 1e-4f);
    tick(200);
    EXPECT_NEAR(ship->velocityX, 4.96f, 1e-4f);
    EXPECT_EQ(ship->velocityY, 0.0f);
}

TEST_F(Ship, ReleasedShipSlowsByFrictionToExactlyZero) {
    struct Case {
        float vx, vy;
        int ticksToStop;
    };
    // Friction takes 0.04 per tick from each axis, and the faster axis decides: 1 / 0.04 = 25
    // ticks, 0.1 / 0.04 = 2.5 and so 3, 4.96 / 0.04 = 124.
    const Case cases[] = {{1.0f, -0.5f, 25}, {-0.1f, 0.03f, 3}, {4.96f, -4.96f, 124}};
    for (const auto& c : cases) {
        ship->velocityX = c.vx;
        ship->velocityY = c.vy;
        int ticks = 0;
        // The limit keeps the test from running forever if friction never brought the ship to
        // exactly zero.
        while ((ship->velocityX != 0.0f || ship->velocityY != 0.0f) && ticks < 1000) {
            const float before = ship->velocityX;
            tick();
            ++ticks;
            // The product turns negative if friction pushes the ship past zero and backwards.
            // Stopping exactly gives 0, which is allowed.
            EXPECT_GE(ship->velocityX * before, 0.0f) << "changed sign";
        }
        // One tick of tolerance, because subtracting 0.04 again and again in floating point can
        // leave a tiny rest that takes another tick.
        EXPECT_NEAR(ticks, c.ticksToStop, 1) << c.vx << ", " << c.vy;
        tick(5);
        EXPECT_EQ(ship->velocityX, 0.0f);
        EXPECT_EQ(ship->velocityY, 0.0f);
    }
}

TEST_F(Ship, OppositeKeysCancel) {
    ship->velocityY = 3.0f;
    HeadlessKit::setKey(keyW, true);
    HeadlessKit::setKey(keyS, true);
    // With no net thrust only friction acts: 3 - 10 * 0.04 = 2.6.
    tick(10);
    EXPECT_NEAR(ship->velocityY, 3.0f - 10 * 0.04f, 1e-4f);
    HeadlessKit::setKey(Kit::KeyLeft, true);
    HeadlessKit::setKey(Kit::KeyRight, true);
    tick();
    EXPECT_EQ(ship->velocityX, 0.0f);
}

TEST_F(Ship, SpeedIsClampedToFiveBeforeFriction) {
    ship->velocityX = 7.0f;
    ship->velocityY = -9.0f;
    // The order shows in the result: 7 is cut to 5 and then slowed to 4.96. Friction first would
    // give 6.96 and end at 5.
    tick();
    EXPECT_NEAR(ship->velocityX, 4.96f, 1e-5f);
    EXPECT_NEAR(ship->velocityY, -4.96f, 1e-5f);
}

TEST_F(Ship, WrapsAroundTheWorld) {
    ship->x = 1.0f;
    ship->velocityX = -3.0f;
    // Friction comes before the move, so the step is -2.96 rather than -3. The ship gets to -1.96
    // and reappears one world width further on.
    tick();
    EXPECT_NEAR(ship->x, 1.0f - 2.96f + WORLD_WIDTH, 1e-3f);
}

TEST_F(Ship, FlameClimbsThenSwingsBetweenTwentyAndFortyNine) {
    HeadlessKit::setKey(Kit::KeyUp, true);
    struct Case {
        int tick, counter;
    };
    // The counter rises by one per tick to 49, falls to 20 by tick 78 and is back at 49 on tick
    // 107, so a full swing takes 58 ticks.
    const Case cases[] = {{1, 1},   {9, 9},   {10, 10},  {49, 49}, {50, 48},
                          {78, 20}, {79, 21}, {107, 49}, {108, 48}};
    int done = 0;
    for (const auto& c : cases) {
        // The table gives ticks since the key went down, so only the difference from the previous
        // case is run.
        tick(c.tick - done);
        done = c.tick;
        EXPECT_EQ(ship->flameCounter, c.counter) << "tick " << c.tick;
    }
}

TEST_F(Ship, CoastingShowsFrameOneUntilTheShipStops) {
    HeadlessKit::setKey(keyD, true);
    tick(30);
    HeadlessKit::setKey(keyD, false);
    tick();
    EXPECT_EQ(ship->flameCounter, 10);
    EXPECT_EQ(drawShip(), 5u); // shadowed body, shadowed flame, body again
    while (ship->velocityX != 0.0f)
        tick();
    EXPECT_EQ(ship->flameCounter, 10); // read before the friction that stopped it
    // This tick starts with the ship already at rest, so the flame goes out one tick after the
    // speed reached zero.
    tick();
    EXPECT_EQ(ship->flameCounter, 0);
    EXPECT_EQ(drawShip(), 3u);
}

TEST_F(Ship, FlameFramesComeFromTheSheetAndTurnAboutTheShip) {
    ship->x = 100.7f;
    ship->y = 200.2f;
    ship->angle = 45.0f;
    struct Case {
        int counter, srcX, srcY;
    };
    // The cases sit on the edges of two frame ranges: counters 10 to 29 use the lower row of the
    // sheet and 30 to 49 the upper one.
    const Case cases[] = {{10, 77, 21}, {29, 55, 21}, {30, 77, 0}, {49, 55, 0}};
    for (const auto& c : cases) {
        ship->flameCounter = c.counter;
        ASSERT_EQ(drawShip(), 5u);
        // The queue holds the body's shadow, the body, the flame's shadow, the flame and the body
        // again, so the flame is entry 3.
        const DrawEntry& flame = viewport->drawQueue[3];
        EXPECT_EQ(flame.sprite.srcX, c.srcX) << c.counter;
        EXPECT_EQ(flame.sprite.srcY, c.srcY);
        EXPECT_EQ(flame.sprite.srcWidth, 17);
        EXPECT_EQ(flame.sprite.srcHeight, 19);
        EXPECT_EQ(flame.x, 116);
        EXPECT_EQ(flame.y, 243);
        EXPECT_EQ(flame.sprite.pivotY, -26.0f);
        // The picture points up, which is an aim of 90, so an aim of 45 turns it by 45 - 90 = -45.
        EXPECT_EQ(flame.sprite.angle, -45.0f);
        EXPECT_EQ(viewport->drawQueue[2].x, 126); // its shadow
    }
}

TEST_F(Ship, DrawsShieldCentredAndNothingWhileDead) {
    ship->x = 100.5f;
    ship->y = 50.5f;
    ship->shielded = true;
    ship->shieldAngle = 33;
    // The ship is at rest and has no flame: three entries for the body, then the shield on top as
    // the last one.
    ASSERT_EQ(drawShip(), 4u);
    const DrawEntry& shield = viewport->drawQueue[3];
    EXPECT_EQ(shield.x, 91); // trunc(100.5 + 23 - 32)
    // The same sum as for x, with half the ship's height: 50.5 + 27 - 32 = 45.5, cut to 45.
    EXPECT_EQ(shield.y, 45);
    EXPECT_EQ(shield.sprite.angle, 33.0f);
    EXPECT_EQ(shield.sprite.alpha, 0.5f);
    ship->dead = true;
    EXPECT_EQ(drawShip(), 0u);
}

// Through the viewport onto the screen: the camera keeps the ship at the centre, the shadow comes
// first in black at half opacity, then the ship twice in its own colours, all turned to the aim.
TEST_F(Ship, ReachesTheScreenShadowFirstAndTurnedToTheAim) {
    HeadlessKit::setMouse(500, 300); // aim right: the upright picture turns by -90
    tick();
    viewport->drawQueue.clear();
    // Earlier draws may still be pending, so the three new ones are counted and indexed from here.
    const std::size_t before = HeadlessKit::pendingDraws().size();
    ship->draw();
    // The ship's draw only queues entries in the viewport. This call turns them into screen draws,
    // so it has to come second.
    viewport->draw();
    const auto& all = HeadlessKit::pendingDraws();
    ASSERT_EQ(all.size(), before + 3);
    struct Expected {
        float x, y, tintR, tintA;
    };
    // The ship's corner is the screen centre less half its size: 400 - 23 = 377 and 300 - 27 =
    // 273. The shadow lies 10 pixels further right and down.
    const Expected expected[] = {{387, 283, 0, 0.5f}, {377, 273, 1, 1}, {377, 273, 1, 1}};
    for (std::size_t i = 0; i < 3; ++i) {
        const HeadlessKit::DrawCall& call = all[before + i];
        EXPECT_EQ(call.args[2], 47.0f) << "draw " << i; // the ship's own rectangle of the sheet
        EXPECT_EQ(call.args[3], 54.0f);
        EXPECT_EQ(call.args[4], expected[i].x) << "draw " << i;
        EXPECT_EQ(call.args[5], expected[i].y);
        EXPECT_EQ(call.args[6], -90.0f);
        EXPECT_EQ(call.tint[0], expected[i].tintR);
        EXPECT_EQ(call.tint[3], expected[i].tintA);
    }
}

TEST_F(Ship, HeldButtonFiresEveryFifteenTicks) {
    HeadlessKit::setMouse(400, 0);
    HeadlessKit::setButtons(true, false);
    std::vector<int> fired;
    for (int t = 0; t < 50; ++t) {
        tick();
        // Reading the log also empties it, so each shot is credited to the tick in which it
        // sounded.
        if (countOf(sounds(), "shoot1.ogg") > 0) fired.push_back(t);
    }
    EXPECT_EQ(fired, (std::vector<int>{0, 15, 30, 45}));
}

TEST_F(Ship, PressingAgainCannotBeatTheCooldown) {
    HeadlessKit::setButtons(true, false);
    tick();
    HeadlessKit::setButtons(false, false);
    tick(5);
    HeadlessKit::setButtons(true, false);
    sounds();
    int firstAgain = -1;
    // The first shot was tick 0 and the released button covered ticks 1 to 5, so counting resumes
    // at 6. The next shot is due at 15, just as if the button had stayed down, because the
    // cooldown runs on without it.
    for (int t = 6; t < 30 && firstAgain < 0; ++t) {
        tick();
        if (countOf(sounds(), "shoot1.ogg") > 0) firstAgain = t;
    }
    EXPECT_EQ(firstAgain, 15);
}

TEST_F(Ship, GunLevelsSetTheVolley) {
    struct Case {
        int gunLevel;
        std::vector<float> angles;
        int kind;
        const char* sound;
    };
    // The aim is straight up, 90. Level 1 fires 10 degrees to either side with no middle shot, and
    // level 2 fires the middle one first and then 30 degrees to either side.
    const Case cases[] = {{0, {90}, Bullet::NORMAL_SHOT, "shoot1.ogg"},
                          {1, {80, 100}, Bullet::POWER_SHOT, "shoot3.ogg"},
                          {2, {90, 120, 60}, Bullet::POWER_SHOT, "shoot3.ogg"}};
    HeadlessKit::setMouse(400, 0);
    HeadlessKit::setButtons(true, false);
    for (const auto& c : cases) {
        // Clearing the list only drops the pointers, so the shots are deleted first. The cooldown
        // must be zeroed as well, or the next level would not fire in this tick.
        for (SceneNode* child : ship->children)
            delete child;
        ship->children.clear();
        ship->fireCooldown = 0;
        ship->gunLevel = c.gunLevel;
        tick();
        const auto shots = bullets();
        ASSERT_EQ(shots.size(), c.angles.size()) << "gun level " << c.gunLevel;
        for (std::size_t i = 0; i < shots.size(); ++i) {
            EXPECT_EQ(shots[i]->angle, c.angles[i]);
            EXPECT_EQ(shots[i]->kind, c.kind);
        }
        // The sound is played once per shot, not once per volley.
        EXPECT_EQ(countOf(sounds(), c.sound), static_cast<int>(c.angles.size()));
    }
}

TEST_F(Ship, ShotsLeaveTheMuzzleAndMoveInTheirFirstTick) {
    HeadlessKit::setMouse(400, 0); // aim up
    HeadlessKit::setButtons(true, false);
    tick();
    const auto shots = bullets();
    ASSERT_EQ(shots.size(), 1u);
    // Muzzle (23 + 400 - 2 + cos(1.57) * 20, 27 + 500 - 10 - sin(1.57) * 20), then one 10-pixel step.
    EXPECT_NEAR(shots[0]->x, 421.0239f, 1e-3f);
    // The muzzle is at 23 and 27 less its offsets, so y is 497 before the step and 487 after it.
    // Using 1.57 for a right angle leaves a slight sideways drift, 30 * cos(1.57) = 0.0239, which
    // is the fraction in x.
    EXPECT_NEAR(shots[0]->y, 487.0f, 1e-3f);
    EXPECT_EQ(shots[0]->lifetime, 99);
}

TEST_F(Ship, AddingTheFiftyFirstChildTrimsTheTenOldest) {
    struct Case {
        int before;
        std::size_t after;
        int firstLeft; // index of the oldest child still there
    };
    // The trim acts on a count of exactly 51: 50 children and the new shot make 51, less ten is
    // 41, and filler10 becomes the oldest. Starting from 51 gives 52 and nothing is removed.
    const Case cases[] = {{49, 50, 0}, {50, 41, 10}, {51, 52, 0}, {10, 11, 0}};
    for (const auto& c : cases) {
        for (SceneNode* child : ship->children)
            delete child;
        ship->children.clear();
        for (int i = 0; i < c.before; ++i) {
            auto* filler = new SceneNode();
            filler->name = "filler" + std::to_string(i);
            // addChild does not trim, which is how the case with 51 fillers can be set up. Only
            // addShot below does.
            ship->addChild(filler);
        }
        ship->addShot(new Bullet(0, 0, 0, Bullet::NORMAL_SHOT));
        ASSERT_EQ(ship->children.size(), c.after) << c.before << " before";
        EXPECT_EQ(ship->children.front()->name, "filler" + std::to_string(c.firstLeft));
        EXPECT_EQ(ship->children.back()->name, "bullet");
    }
}

TEST_F(Ship, BombFliesTwentyNineTicksAndGoesOffInItsThirtiethUpdate) {
    HeadlessKit::setButtons(false, true);
    tick();
    HeadlessKit::setButtons(false, false);
    EXPECT_FALSE(ship->hasBomb);
    EXPECT_EQ(sounds(), std::vector<std::string>{"bomb.ogg"});
    ASSERT_EQ(bullets().size(), 1u);
    EXPECT_EQ(bullets()[0]->kind, Bullet::BOMB);
    // With the tick that released it, the bomb has now had 29 updates, its first falling in the
    // tick of the release. The single tick after this is the thirtieth.
    tick(28);
    EXPECT_EQ(bullets().size(), 1u);
    EXPECT_FALSE(ship->hasChildNamed("explosion"));
    tick();
    EXPECT_TRUE(bullets().empty());
    ASSERT_TRUE(ship->hasChildNamed("explosion"));
    EXPECT_EQ(sounds(), std::vector<std::string>{"explodebug.ogg"});
}

TEST_F(Ship, BombGoesWithAVolleyButOnlyOnce) {
    HeadlessKit::setButtons(true, true);
    tick();
    auto shots = bullets();
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_EQ(shots[0]->kind, Bullet::NORMAL_SHOT);
    EXPECT_EQ(shots[1]->kind, Bullet::BOMB);
    HeadlessKit::setButtons(false, true);
    // The button stays down throughout, but with hasBomb false no second bomb leaves. The log has
    // not been read since the first tick, so the one sound counted is that of the first bomb.
    tick(40);
    EXPECT_EQ(countOf(sounds(), "bomb.ogg"), 1);
    // Once the ship has a bomb again, the button still held releases it in the very next tick,
    // without a new press.
    ship->hasBomb = true; // a "bomb!" bonus
    tick();
    EXPECT_EQ(countOf(sounds(), "bomb.ogg"), 1);
}

TEST_F(Ship, ShieldTakesOneContactTheNextDestroysTheShip) {
    ship->shielded = true;
    // The contact uses up the shield and leaves no explosion. The second call finds no shield, so
    // it marks the ship dead and adds the explosion as its child.
    ship->hit();
    EXPECT_FALSE(ship->shielded);
    EXPECT_FALSE(ship->dead);
    EXPECT_EQ(sounds(), std::vector<std::string>{"hitbug.ogg"});
    EXPECT_TRUE(ship->children.empty());
    ship->hit();
    EXPECT_TRUE(ship->dead);
    ASSERT_EQ(ship->children.size(), 1u);
    EXPECT_EQ(ship->children.back()->name, "explosion");
}

TEST_F(Ship, DeadShipIgnoresControlsButDriftsAndWraps) {
    ship->velocityX = 1.0f;
    ship->hit();
    HeadlessKit::setKey(keyD, true);
    HeadlessKit::setButtons(true, true);
    tick();
    // Friction alone gives 1 - 0.04 = 0.96. Had the held key still counted, the speed would have
    // risen to 1.06.
    EXPECT_NEAR(ship->velocityX, 0.96f, 1e-6f);
    EXPECT_TRUE(bullets().empty());
    EXPECT_TRUE(ship->hasBomb);
    EXPECT_EQ(ship->flameCounter, 10);
}

TEST_F(Ship, ResetGivesANewLifeAtTheStart) {
    // Each field set here differs from its starting value, so one that reset() left out would show
    // below. A new field of the ship's state belongs in both halves of this test.
    ship->x = 5;
    ship->velocityY = 2;
    ship->angle = 12;
    ship->gunLevel = 2;
    ship->hasBomb = false;
    ship->shielded = true;
    ship->dead = true;
    ship->fireCooldown = 7;
    ship->flameCounter = 33;
    ship->shieldAngle = 100;
    ship->reset();
    EXPECT_EQ(ship->x, 400.0f);
    EXPECT_EQ(ship->y, 500.0f);
    EXPECT_EQ(ship->velocityY, 0.0f);
    EXPECT_EQ(ship->angle, 90.0f);
    EXPECT_EQ(ship->gunLevel, 0);
    EXPECT_TRUE(ship->hasBomb);
    EXPECT_FALSE(ship->shielded);
    EXPECT_FALSE(ship->dead);
    EXPECT_EQ(ship->fireCooldown, 0);
    EXPECT_EQ(ship->flameCounter, 0);
    EXPECT_EQ(ship->shieldAngle, 0);
}

TEST_F(Ship, CameraFollowsTheShipCentre) {
    ship->x = 1000.0f;
    ship->y = 700.0f;
    // Only the viewport is updated, so the ship stays where it was put. The camera then holds the
    // world position of the screen's top left corner: 1000 + 23 - 400 = 623 and 700 + 27 - 300 =
    // 427.
    viewport->update();
    EXPECT_EQ(cameraX, 1000.0f + 23 - 400);
    EXPECT_EQ(cameraY, 700.0f + 27 - 300);
}

} // namespace
