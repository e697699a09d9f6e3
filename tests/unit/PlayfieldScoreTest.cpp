// What the playfield's nodes do to the game's state: points for hits, kills and bonuses, the
// extra life, and the life the ship loses.
#include "PlayfieldFixture.h"

#include "game/Bullet.h"
#include "game/FadeText.h"
#include "game/Game.h"

namespace {

// Builds a fresh Game on the headless kit for each test, calls the nodes' own methods directly and
// compares score and lives with totals worked out by hand. No tick is run, so a change in the
// numbers comes from the call just made. SetUp has the pictures, data directory and texture cache
// in place before the Game is made, and TearDown destroys the Game before that cache.
class Scoring : public ::testing::Test {
  protected:
    void SetUp() override {
        playfield::writeShipAndBulletPictures();
        HeadlessKit::setDataDirectory(playfield::dataFolder().string());
        HeadlessKit::releaseAll();
        HeadlessKit::setMouse(400, 300);
        textureCache = new TextureCache();
        seedRandom(2);
        game = std::make_unique<Game>();
        game->score = 0;
        game->lives = 3;
    }
    void TearDown() override {
        game.reset();
        delete textureCache;
        textureCache = nullptr;
    }
    Enemy* addEnemy(int kind, float x, float y) {
        auto* enemy = new Enemy(kind, x, y);
        game->addChild(enemy);
        return enemy;
    }
    std::unique_ptr<Game> game;
};

TEST_F(Scoring, EveryBulletHitScoresTenWhateverFollows) {
    struct Case {
        int kind;
        float size;
    };
    const Case cases[] = {{4, 1.0f}, {4, 0.5f}, {EATER_KIND, 3.0f}, {EATER_KIND, 1.0f}, {0, 1.0f}};
    for (const auto& c : cases) {
        Enemy* enemy = addEnemy(c.kind, 2000, 1500);
        enemy->size = c.size;
        // All five enemies score on the same game, so the total runs 10, 20 and so on up to 50;
        // each case is measured from the score just before it.
        const int before = game->score;
        enemy->hit();
        EXPECT_EQ(game->score, before + 10) << "kind " << c.kind << " size " << c.size;
    }
}

TEST_F(Scoring, BombKillScoresTenBulletKillNoMoreThanItsHit) {
    addEnemy(2, 2000, 1500)->kill(true);
    EXPECT_EQ(game->score, 10);
    // The total stays at the bomb's 10: the points for a shot enemy come from hit(), and
    // kill(false) adds none.
    addEnemy(2, 2000, 1500)->kill(false);
    EXPECT_EQ(game->score, 10);
}

TEST_F(Scoring, ShotThroughTheTreeScoresOnTheGame) {
    Enemy* enemy = addEnemy(8, 1000, 1000);
    enemy->speed = 0.0f;
    auto* shot = new Bullet(995, 1000, 0.0f, Bullet::NORMAL_SHOT);
    game->ship->addShot(shot);
    EXPECT_TRUE(shot->hitEnemies());
    EXPECT_EQ(game->score, 10);
}

TEST_F(Scoring, BonusesOfLifeAndPointsGoToTheGame) {
    game->ship->applyBonus(3);
    EXPECT_EQ(game->lives, 4);
    game->ship->applyBonus(4);
    EXPECT_EQ(game->score, 500);
}

TEST_F(Scoring, DestroyedShipTakesALifeAndTheLastBringsGameOver) {
    game->lives = 2;
    game->ship->hit();
    EXPECT_EQ(game->lives, 1);
    EXPECT_FALSE(game->hasChildNamed("fadetext"));
    game->ship->reset();
    game->ship->shielded = true;
    game->ship->hit(); // the shield takes it
    EXPECT_EQ(game->lives, 1);
    // The shield lasted for one hit only. This one, with no reset between, takes the last life.
    game->ship->hit();
    EXPECT_EQ(game->lives, 0);
    // The text has to be the newest child; for a node of another type the cast gives null and the
    // assertion ends the test.
    auto* text = dynamic_cast<FadeText*>(game->children.back());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "G A M E         O V E R");
}

} // namespace
