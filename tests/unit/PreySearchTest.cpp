// The eaters' prey through the grid against a plain look through every enemy of the field, in
// crowded waves played for real: every look of every eater finds the very same prey.
#include "ProgramFixture.h"

#include "game/Enemy.h"
#include "game/Game.h"
#include "game/PlayerShip.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr int ticksPlayed = 10000;
constexpr int firstWave = 200;
constexpr int waveStep = 40;
constexpr int ticksPerWave = 477; // waves 200, 240, ... 1000, the last one a little shorter
static_assert(firstWave + (ticksPlayed - 1) / ticksPerWave * waveStep == 1000);

// The rule written out plainly: the nearest living non-eater by the straight distance between
// top-left corners, the earliest in the list on a tie, none unless nearer than 10000.
const Enemy* preyByLookingAtEveryEnemy(const SceneNode& field, const Enemy& eater) {
    const Enemy* prey = nullptr;
    float best = 10000.0f;
    for (const SceneNode* node : field.children) {
        if (node->name != "enemy") continue;
        const auto* other = static_cast<const Enemy*>(node);
        if (other->kind == EATER_KIND || other->dead) continue;
        const float dx = other->x - eater.x;
        const float dy = other->y - eater.y;
        const float d = std::sqrt(dx * dx + dy * dy);
        if (d < best) {
            best = d;
            prey = other;
        }
    }
    return prey;
}

struct Tally {
    long looks = 0;
    long withPrey = 0;
    long different = 0;
};

// Stands right before an eater in the field's list: its turn comes just before the eater's, with
// the field exactly as the eater's look will find it.
class Witness : public SceneNode {
  public:
    explicit Witness(Tally& tally) : tally(tally) { name = "witness"; }

    bool update() override {
        const SceneNode* field = find("..");
        const auto& list = field->children;
        const auto at = std::find(list.begin(), list.end(), this);
        if (at + 1 == list.end() || (*(at + 1))->name != "enemy") return true;
        const auto* eater = static_cast<const Enemy*>(*(at + 1));
        if (eater->kind != EATER_KIND || eater->dead || !eater->active) return true;
        const Enemy* expected = preyByLookingAtEveryEnemy(*field, *eater);
        const Enemy* found = eater->nearestPrey();
        ++tally.looks;
        if (expected != nullptr) ++tally.withPrey;
        if (found != expected) ++tally.different;
        return true;
    }

  private:
    Tally& tally;
};

class PreySearchTest : public ProgramTest, public testing::WithParamInterface<int> {
  protected:
    // One tick of the whole tree, without the frame's draw.
    void tick() {
        if (app->root->active) app->root->runUpdate();
        app->root->updateChildren();
    }

    // The next tick starts this wave; once it has, a witness goes before each eater.
    void startWave(Game& game, int wave, Tally& tally) {
        game.removeChildrenNamed("witness", true);
        game.removeChildrenNamed("enemy", true);
        game.removeChildrenNamed("explosion", true);
        game.wave = wave - 1;
        keepFighting(game);
        tick();
        EXPECT_EQ(game.wave, wave);
        for (std::size_t i = 0; i < game.children.size(); ++i) {
            const SceneNode* node = game.children[i];
            if (node->name == "enemy" && static_cast<const Enemy*>(node)->kind == EATER_KIND)
                game.insertChild(new Witness(tally), static_cast<int>(i++));
        }
    }

    // The shield keeps the ship in play and the wave on the field; the gun fires all along.
    static void keepFighting(Game& game) {
        game.ship->shielded = true;
        game.ship->dead = false;
    }
};

TEST_P(PreySearchTest, EveryEaterFindsThePreyOfTheLookThroughEveryEnemy) {
    seedRandom(static_cast<uint32_t>(GetParam()));
    Game& game = menu->game;
    game.lastTutorialWave = 4;
    startGame();
    HeadlessKit::setButtons(true, false);
    Tally tally;
    for (int played = 0; played < ticksPlayed; ++played) {
        if (played % ticksPerWave == 0) {
            startWave(game, firstWave + played / ticksPerWave * waveStep, tally);
            continue;
        }
        // The aim sweeps round, so the shots thin the crowd here and there.
        HeadlessKit::setMouse(400 + static_cast<int>(300 * std::cos(played * 0.01)),
                              300 + static_cast<int>(250 * std::sin(played * 0.01)));
        keepFighting(game);
        tick();
    }
    HeadlessKit::setButtons(false, false);
    std::printf("seed %d: %ld looks, %ld with prey, %ld different\n", GetParam(), tally.looks, tally.withPrey,
                tally.different);
    EXPECT_EQ(tally.different, 0);
    EXPECT_GE(tally.looks, ticksPlayed) << "every tick has eaters looking";
    EXPECT_GT(tally.withPrey, 0);
}

INSTANTIATE_TEST_SUITE_P(FiveSeeds, PreySearchTest, testing::Values(1, 2, 3, 4, 5));

} // namespace
