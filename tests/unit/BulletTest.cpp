// Bullets: flight and lifetime, the hit test's edges and first-enemy rule, and the bomb's blast.
#include "PlayfieldFixture.h"

#include "game/Bullet.h"
#include "game/Explosion.h"

namespace {

using playfield::countOf;
using playfield::Playfield;
using playfield::sounds;

class Shots : public Playfield {
  protected:
    // A bullet standing still where it is put, as a child of the ship.
    Bullet* shotAt(float x, float y, int kind = Bullet::NORMAL_SHOT) {
        auto* bullet = new Bullet(x, y, 0.0f, kind);
        // The speed is cleared after construction because the constructor sets it from the kind.
        // The shot then stays on the exact coordinates that the edge cases depend on.
        bullet->speed = 0.0f;
        ship->addShot(bullet);
        return bullet;
    }
};

TEST_F(Shots, KindsFlyTheirSpeedAndLifetime) {
    struct Case {
        int kind;
        float speed;
        int lifetime;
        const char* sound;
    };
    const Case cases[] = {{Bullet::NORMAL_SHOT, 10, 100, "shoot1.ogg"},
                          {Bullet::BOMB, 4, 30, "bomb.ogg"},
                          {Bullet::POWER_SHOT, 10, 100, "shoot3.ogg"}};
    for (const auto& c : cases) {
        // Constructing the bullet is enough to play its sound; it never joins the scene. Since
        // reading the sounds also clears them, each kind must leave exactly one.
        Bullet bullet(100, 100, 0, c.kind);
        EXPECT_EQ(bullet.speed, c.speed);
        EXPECT_EQ(bullet.lifetime, c.lifetime);
        EXPECT_EQ(sounds(), std::vector<std::string>{c.sound});
    }
}

TEST_F(Shots, FliesStraightAndVanishesAfterItsLifetime) {
    // Heading 180 turns the speed of 10 into a step from 1000 to 990. With 3.14 for pi, y drifts
    // by about 0.016 in that step, which the tolerance of 0.02 covers.
    auto* bullet = new Bullet(1000, 1000, 180.0f, Bullet::NORMAL_SHOT);
    ship->addShot(bullet);
    tick();
    EXPECT_NEAR(bullet->x, 990.0f, 1e-3f);
    EXPECT_NEAR(bullet->y, 1000.0f, 0.02f); // sin(3.14) is not quite 0
    // This makes 99 ticks, one short of the lifetime of 100, so the bullet must still be there.
    // The single tick after it is the one that removes it.
    tick(98);
    EXPECT_EQ(ship->children.size(), 1u);
    tick();
    EXPECT_TRUE(ship->children.empty());
}

TEST_F(Shots, WrapsAcrossTheWorldEdge) {
    // The step leads to 3078, and 3078 - 3072, the width of the world, leaves 6.
    auto* bullet = new Bullet(3068, 10, 0.0f, Bullet::NORMAL_SHOT);
    ship->addShot(bullet);
    tick();
    EXPECT_NEAR(bullet->x, 6.0f, 1e-3f);
}

TEST_F(Shots, HitTestCountsTouchingEdges) {
    // Enemy at (1000, 1000) of size 1: box 1000..1064; the bullet picture is 8 x 8.
    struct Case {
        float x, y;
        bool hit;
    };
    // The 8-pixel bullet touches the left edge from 992, as 992 + 8 = 1000, and the right edge
    // from 1064. The same numbers hold vertically, and a tenth of a pixel further out must miss.
    const Case cases[] = {{992, 1000, true},      {991.9f, 1000, false},  {1064, 1000, true},
                          {1064.1f, 1000, false}, {1000, 992, true},      {1000, 991.9f, false},
                          {1000, 1064, true},     {1000, 1064.1f, false}, {992, 992, true},
                          {1030, 1030, true}};
    for (const auto& c : cases) {
        // The enemy lives on the stack, so it has to be detached below without being deleted
        // before the scope ends. The bullet came from new and is deleted along with its removal.
        Enemy enemy(2, 1000, 1000);
        game.addChild(&enemy);
        Bullet* bullet = shotAt(c.x, c.y);
        EXPECT_EQ(bullet->hitEnemies(), c.hit) << c.x << ", " << c.y;
        EXPECT_EQ(enemy.dead, c.hit);
        game.removeChild(&enemy, false);
        ship->removeChild(bullet, true);
        game.removeChildrenNamed("explosion", true);
        // A kill may drop a bonus by chance, as no seed is fixed here, so any drop is cleared with
        // the explosion.
        game.removeChildrenNamed("bonus", true);
    }
}

TEST_F(Shots, HitBoxOfAGrownEnemyIsScaledAboutItsCentre) {
    Enemy* eater = addEnemy(EATER_KIND, 1000, 1000);
    // The centre stays at 1032 while the side doubles to 128, hence 1032 - 64 = 968. A bullet at
    // 959.9 ends at 967.9 and misses; one at 961 ends at 969 and hits.
    eater->size = 2.0f; // box 968..1096
    Bullet* outside = shotAt(959.9f, 1000);
    // The miss is tried first because a hit takes half a unit off the size, which would shrink the
    // box to 984..1080 and spoil the measurement.
    EXPECT_FALSE(outside->hitEnemies());
    Bullet* inside = shotAt(961, 1000);
    EXPECT_TRUE(inside->hitEnemies());
    EXPECT_EQ(eater->size, 1.5f);
}

TEST_F(Shots, OnlyTheFirstEnemyInChildOrderIsHit) {
    Enemy* first = addEnemy(7, 1000, 1000);
    Enemy* second = addEnemy(7, 1010, 1010);
    Bullet* bullet = shotAt(1020, 1020); // inside both boxes
    // The boxes are 1000..1064 and 1010..1074, and the bullet covers 1020..1028. Being in both, it
    // shows that the search stops at the first enemy it touches.
    EXPECT_TRUE(bullet->hitEnemies());
    EXPECT_TRUE(first->dead);
    EXPECT_FALSE(second->dead);
}

TEST_F(Shots, AnEnemyKilledThisTickIsNotHitOrBlastedAgain) {
    // Both shots of a gun-level-1 volley and a bomb going off reach the same enemy in one tick:
    // it scores, explodes and may drop a bonus once.
    Enemy* enemy = addEnemy(7, 1000, 1000);
    Bullet* first = shotAt(1020, 1020);
    Bullet* second = shotAt(1025, 1025);
    EXPECT_TRUE(first->hitEnemies());
    // The dead enemy is still a child of the game, since it leaves only in its own update. The hit
    // test therefore has to skip enemies already marked dead, and so does the blast.
    EXPECT_FALSE(second->hitEnemies());
    shotAt(1000, 1000, Bullet::BOMB)->blast(Bullet::BLAST_RADIUS);
    EXPECT_TRUE(enemy->dead);
    EXPECT_EQ(childrenNamed(game, "explosion").size(), 1u);
}

TEST_F(Shots, BulletThatHitsIsRemovedAtOnce) {
    Enemy* enemy = addEnemy(7, 1000, 1000);
    enemy->speed = 0.0f;
    // The bullet starts at 985..993, short of the enemy at 1000, and one step brings it to
    // 995..1003. It hits in the first tick only because it moves before it tests.
    ship->addShot(new Bullet(985, 1000, 0.0f, Bullet::NORMAL_SHOT));
    tick();
    EXPECT_TRUE(ship->children.empty());
    // The hit enemy goes in its own update of the same tick, leaving its explosion.
    EXPECT_TRUE(childrenNamed(game, "enemy").empty());
    EXPECT_TRUE(game.hasChildNamed("explosion"));
}

TEST_F(Shots, HitTestIgnoresTheWrap) {
    addEnemy(7, 0, 1000);
    // Its right edge lies at 3078, which would be 6 on the other side of the seam and inside the
    // enemy's box. The test compares plain coordinates, so this counts as a miss.
    Bullet* bullet = shotAt(3070, 1000); // across the seam from the enemy
    EXPECT_FALSE(bullet->hitEnemies());
}

TEST_F(Shots, BombHurtsNothingOnItsWay) {
    Enemy* enemy = addEnemy(8, 1000, 1000);
    enemy->speed = 0.0f;
    auto* bomb = new Bullet(1000, 1000, 0.0f, Bullet::BOMB);
    bomb->speed = 0.0f;
    ship->addShot(bomb);
    // A bomb lives 30 ticks. Throughout the first 29 it lies on top of the enemy without effect,
    // and the 30th sets off the blast that kills it.
    tick(29);
    EXPECT_FALSE(enemy->dead);
    tick();
    EXPECT_TRUE(childrenNamed(game, "enemy").empty());
}

TEST_F(Shots, BlastReachesExactlyTwoHundredEighty) {
    struct Case {
        float dx, dy;
        bool destroyed;
    };
    // Distance runs between the two positions, not between box edges. The diagonal case is exact:
    // 168 squared plus 224 squared is 28224 + 50176 = 78400, which is 280 squared, and the limit
    // itself still counts.
    const Case cases[] = {
        {280, 0, true}, {280.01f, 0, false}, {0, -280, true}, {168, 224, true}, {168, 224.1f, false}};
    for (const auto& c : cases) {
        Enemy enemy(0, 1000 + c.dx, 1000 + c.dy);
        game.addChild(&enemy);
        Bullet* bomb = shotAt(1000, 1000, Bullet::BOMB);
        bomb->blast(Bullet::BLAST_RADIUS);
        EXPECT_EQ(enemy.dead, c.destroyed) << c.dx << ", " << c.dy;
        // The enemy is a local variable, so it is taken out of the scene without being deleted.
        game.removeChild(&enemy, false);
        ship->removeChild(bomb, true);
        game.removeChildrenNamed("explosion", true);
    }
}

TEST_F(Shots, BlastKillsWhateverTheSizeAndDropsNoBonus) {
    Enemy* eater = addEnemy(EATER_KIND, 1100, 1000);
    eater->size = 4.0f;
    Enemy* splitter = addEnemy(4, 1000, 1100);
    seedRandom(5);
    const int firstDraw = randomNext();
    // Rewinding the seed here lets the last check show that the blast drew no number, neither for
    // a drop nor for anything else.
    seedRandom(5);
    Bullet* bomb = shotAt(1000, 1000, Bullet::BOMB);
    bomb->blast(Bullet::BLAST_RADIUS);
    EXPECT_TRUE(eater->dead);
    EXPECT_TRUE(splitter->dead);
    // The dead enemies stay in the list because no tick has run since the blast. Two is thus the
    // number that went in, and a split would have raised it.
    EXPECT_EQ(childrenNamed(game, "enemy").size(), 2u) << "nothing split";
    EXPECT_EQ(childrenNamed(game, "explosion").size(), 2u);
    EXPECT_EQ(randomNext(), firstDraw) << "no bonus was drawn for";
}

TEST_F(Shots, BombExplosionIsWhiteSevenTimesLargerAtTheShipsThirdPlace) {
    // With three fillers ahead of it the bomb is the fourth child. Its explosion must go in at
    // index 2 rather than at the end, and since the bomb leaves, the count stays at four.
    for (int i = 0; i < 3; ++i) {
        auto* filler = new SceneNode();
        ship->addChild(filler);
    }
    auto* bomb = new Bullet(500, 600, 0.0f, Bullet::BOMB);
    bomb->speed = 0.0f;
    // A lifetime of 1 makes the bomb go off in the first tick.
    bomb->lifetime = 1;
    ship->addShot(bomb);
    tick();
    ASSERT_EQ(ship->children.size(), 4u);
    auto* explosion = dynamic_cast<Explosion*>(ship->children[2]);
    ASSERT_NE(explosion, nullptr);
    EXPECT_EQ(explosion->scale, 7.0f);
    EXPECT_EQ(explosion->x, 500);
    EXPECT_EQ(explosion->frames[0].tintG, 1.0f);
    EXPECT_EQ(explosion->frames[0].tintR, 1.0f);
}

TEST_F(Shots, ThreePowerShotsSoundThreeTimes) {
    // Gun level 2 fires three power shots from one press, and each one plays its own sound on
    // construction.
    ship->gunLevel = 2;
    HeadlessKit::setButtons(true, false);
    tick();
    EXPECT_EQ(countOf(sounds(), "shoot3.ogg"), 3);
}

TEST_F(Shots, OnlyTheNormalShotGlowsAdditively) {
    cameraX = 0.0f;
    cameraY = 0.0f;
    struct Case {
        int kind;
        int blendMode;
    };
    const Case cases[] = {{Bullet::POWER_SHOT, KitGraphic::BlendAlpha},
                          {Bullet::BOMB, KitGraphic::BlendAlpha},
                          {Bullet::NORMAL_SHOT, KitGraphic::BlendAdditive}};
    for (const auto& c : cases) {
        Bullet* bullet = shotAt(100, 100, c.kind);
        // Bullets only queue their sprite, and the viewport then hands the queue to the kit.
        // Emptying the queue first means that only this bullet gets drawn, so the last pending
        // draw belongs to it.
        viewport->drawQueue.clear();
        bullet->draw();
        viewport->draw();
        const auto& draws = HeadlessKit::pendingDraws();
        ASSERT_FALSE(draws.empty());
        EXPECT_EQ(draws.back().blendMode, c.blendMode) << "kind " << c.kind;
    }
}

TEST_F(Shots, DrawTurnsTheSharedPictureAndQueuesNoShadow) {
    Bullet* bullet = shotAt(12.9f, 34.1f);
    bullet->angle = 30.0f;
    bullet->draw();
    ASSERT_EQ(viewport->drawQueue.size(), 1u);
    EXPECT_EQ(viewport->drawQueue[0].x, 12);
    EXPECT_EQ(viewport->drawQueue[0].y, 34);
    // The sprite's angle is set at draw time from the bullet's heading: a heading of 30 has to be
    // queued as -60. The position again loses its fraction, 12.9 becoming 12.
    EXPECT_EQ(viewport->drawQueue[0].sprite.angle, -60.0f);
}

} // namespace
