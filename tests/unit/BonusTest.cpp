// Bonuses: the drop from enemies shot dead, the type draw, the every-third-tick pick-up with its
// edges, and what collecting each type does to the ship.
#include "PlayfieldFixture.h"

#include "game/Bonus.h"
#include "game/FadeText.h"

#include <functional>

namespace {

using playfield::Playfield;
using playfield::sounds;

// The first seed whose first draws satisfy the test.
uint32_t seedWhere(const std::function<bool()>& drawsFit) {
    // Seeds are tried from 1 upward with no upper limit, so a predicate that no seed can satisfy
    // never returns. Each trial reseeds first, so the predicate always judges the opening draws of
    // its seed.
    for (uint32_t seed = 1;; ++seed) {
        seedRandom(seed);
        if (drawsFit()) {
            // The predicate has used up the draws it looked at. Seeding again rewinds them, so the
            // code under test receives exactly the numbers that were checked.
            seedRandom(seed);
            return seed;
        }
    }
}

class Bonuses : public Playfield {
  protected:
    void SetUp() override {
        // File names start at 2, so type 0 reads bonus2.tga and type 4 reads bonus6.tga. At 320 x
        // 256 a sheet holds five columns and four rows of 64-pixel cells, room for the 19 frames.
        for (int type = 0; type < Bonus::TYPE_COUNT; ++type)
            playfield::writePicture("bonus" + std::to_string(type + 2) + ".tga", 320, 256);
        Playfield::SetUp();
    }
    Bonus* bonusAt(float x, float y, int type) {
        // Nothing may draw between this search and the constructor below, because the
        // constructor's first draw has to be the one that yields the wanted type.
        seedWhere([type] { return randomNext() % Bonus::TYPE_COUNT == type; });
        auto* bonus = new Bonus(x, y);
        // Place 1 is also where a bonus dropped by an enemy is looked for in the drop test.
        game.insertChild(bonus, 1);
        return bonus;
    }
};

TEST_F(Bonuses, OneShotKillInFifteenDropsABonusOfARandomType) {
    for (const int type : {0, 3, 4}) {
        // The order matters: the first draw decides whether anything drops, the second picks the
        // type. The && keeps the second draw from happening unless the first came out as a
        // multiple of 15.
        seedWhere([type] { return randomNext() % 15 == 0 && randomNext() % 5 == type; });
        Enemy* enemy = addEnemy(7, 1234.5f, 987.25f);
        enemy->hit();
        auto* bonus = dynamic_cast<Bonus*>(game.children[1]);
        ASSERT_NE(bonus, nullptr) << "type " << type;
        EXPECT_EQ(bonus->type, type);
        EXPECT_EQ(bonus->x, 1234.5f);
        EXPECT_EQ(bonus->y, 987.25f);
        // The bonus, the enemy and the explosion all go before the next type, otherwise
        // children[1] could be left over from the previous round.
        game.removeChildrenNamed("bonus", true);
        game.removeChildrenNamed("enemy", true);
        game.removeChildrenNamed("explosion", true);
    }
    seedWhere([] { return randomNext() % 15 != 0; });
    addEnemy(7, 1000, 1000)->hit();
    EXPECT_FALSE(game.hasChildNamed("bonus"));
}

TEST_F(Bonuses, HitThatOnlySplitsOrShrinksDropsNothingAndDrawsNothing) {
    // The first number of seed 3 is noted and the seed set again. If anything before the final
    // check drew even once, that check would see the second number of the sequence instead.
    seedRandom(3);
    const int firstDraw = randomNext();
    seedRandom(3);
    addEnemy(4, 1000, 1000)->hit();
    Enemy* eater = addEnemy(EATER_KIND, 1500, 1000);
    // At size 2 a hit only shrinks the eater, so it survives and no drop is due.
    eater->size = 2.0f;
    eater->hit();
    EXPECT_FALSE(game.hasChildNamed("bonus"));
    EXPECT_EQ(randomNext(), firstDraw);
}

TEST_F(Bonuses, FramesComeFiveToARowOfTheTypesSheet) {
    Bonus* bonus = bonusAt(0, 0, 2);
    EXPECT_EQ(bonus->frames[0].fileName, "data\\gfx\\bonus4.tga");
    // Frame 7 is column 7 % 5 = 2 and row 7 / 5 = 1, which gives 128 and 64. Frame 18, the last
    // one, is column 3 and row 3, hence 192 and 192.
    EXPECT_EQ(bonus->frames[7].srcX, 128);
    EXPECT_EQ(bonus->frames[7].srcY, 64);
    EXPECT_EQ(bonus->frames[18].srcX, 192);
    EXPECT_EQ(bonus->frames[18].srcY, 192);
}

TEST_F(Bonuses, AnimatesAndIsTestedOnlyEveryThirdTick) {
    Bonus* bonus = bonusAt(2000, 1500, 1);
    tick(2);
    EXPECT_EQ(bonus->frame, 0);
    tick();
    EXPECT_EQ(bonus->frame, 1);
    // Eighteen more steps take frame 1 to 19, which wraps to 0. The tick count is then 57, a
    // multiple of three, so the next test falls on the third tick from here.
    tick(3 * 18);
    EXPECT_EQ(bonus->frame, 0) << "19 frames to a cycle";
    // The ship comes over it between two tests and leaves before the next: not collected.
    tick(1);
    ship->x = 2000;
    ship->y = 1500;
    tick(1);
    ship->x = 400;
    ship->y = 500;
    tick(1);
    EXPECT_TRUE(game.hasChildNamed("bonus"));
}

TEST_F(Bonuses, PickUpCountsTouchingEdges) {
    // The ship's box is (400, 500, 47, 54); the bonus's (x, y, 64, 64).
    struct Case {
        float x, y;
        bool collected;
    };
    // The limits follow from the two boxes: 400 + 47 = 447 on the right, 400 - 64 = 336 on the
    // left, 500 + 54 = 554 below and 500 - 64 = 436 above. The last two cases touch at a single
    // corner.
    const Case cases[] = {{447, 500, true}, {447.1f, 500, false}, {336, 500, true}, {335.9f, 500, false},
                          {400, 554, true}, {400, 554.1f, false}, {400, 436, true}, {400, 435.9f, false},
                          {336, 436, true}, {447, 554, true}};
    for (const auto& c : cases) {
        // Type 1 gives the shield, so the shield serves as the sign of a pick-up. It has to be off
        // again before each case, and the ship back at its starting place.
        ship->reset();
        bonusAt(c.x, c.y, 1);
        // A new bonus is first tested on its third tick; fewer ticks would make every case look
        // uncollected.
        tick(3);
        EXPECT_EQ(ship->shielded, c.collected) << c.x << ", " << c.y;
        EXPECT_EQ(game.hasChildNamed("bonus"), !c.collected);
        game.removeChildrenNamed("bonus", true);
        game.removeChildrenNamed("fadetext", true);
    }
}

TEST_F(Bonuses, EachTypeSoundsAndShowsItsLabel) {
    struct Case {
        int type;
        const char* label;
    };
    const Case cases[] = {
        {0, "gun power up"}, {1, "shield"}, {2, "bomb!"}, {3, "extra life"}, {4, "500 points"}};
    for (const auto& c : cases) {
        // The result is dropped on purpose: reading the record empties it, so the check below sees
        // only what applyBonus plays.
        sounds();
        ship->applyBonus(c.type);
        EXPECT_EQ(sounds(), std::vector<std::string>{"bonus.ogg"});
        auto* label = dynamic_cast<FadeText*>(game.children.back());
        ASSERT_NE(label, nullptr) << "type " << c.type;
        EXPECT_EQ(label->text, c.label);
        EXPECT_EQ(label->counter, 150) << "a bonus label starts a third of the way in";
    }
}

TEST_F(Bonuses, ShipEffectsDoNotStack) {
    struct Case {
        int type;
        int gunBefore, gunAfter;
        bool shieldBefore, shieldAfter;
        bool bombBefore, bombAfter;
    };
    // Gun levels stop at 2, while shield and bomb are plain flags that a second bonus leaves set.
    // The rows also start with the other effects on or off, to show that a bonus leaves them
    // alone.
    const Case cases[] = {{0, 0, 1, false, false, false, false}, {0, 1, 2, false, false, true, true},
                          {0, 2, 2, true, true, false, false},   {1, 0, 0, false, true, false, false},
                          {1, 1, 1, true, true, true, true},     {2, 0, 0, false, false, false, true},
                          {2, 2, 2, true, true, true, true}};
    for (const auto& c : cases) {
        ship->gunLevel = c.gunBefore;
        ship->shielded = c.shieldBefore;
        ship->hasBomb = c.bombBefore;
        ship->applyBonus(c.type);
        EXPECT_EQ(ship->gunLevel, c.gunAfter) << "type " << c.type;
        EXPECT_EQ(ship->shielded, c.shieldAfter) << "type " << c.type;
        EXPECT_EQ(ship->hasBomb, c.bombAfter) << "type " << c.type;
    }
}

TEST_F(Bonuses, DestroyedShipDriftingOverABonusStillCollectsIt) {
    ship->hit();
    ASSERT_TRUE(ship->dead);
    bonusAt(420, 520, 0);
    tick(3);
    EXPECT_EQ(ship->gunLevel, 1);
    EXPECT_FALSE(game.hasChildNamed("bonus"));
}

TEST_F(Bonuses, DrawnWithoutShadowAtItsFrame) {
    Bonus* bonus = bonusAt(100.75f, 200.5f, 4);
    bonus->frame = 6;
    bonus->draw();
    // One entry in the queue means the picture alone; a shadow would be a second one. The position
    // loses its fraction, 100.75 becoming 100, and frame 6 is cut from column 1, row 1.
    ASSERT_EQ(viewport->drawQueue.size(), 1u);
    EXPECT_EQ(viewport->drawQueue[0].x, 100);
    EXPECT_EQ(viewport->drawQueue[0].y, 200);
    EXPECT_EQ(viewport->drawQueue[0].sprite.srcX, 64);
    EXPECT_EQ(viewport->drawQueue[0].sprite.srcY, 64);
}

} // namespace
