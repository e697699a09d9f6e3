// The eaters' prey through the grid against a plain look through every enemy of the field, in
// crowded waves played for real: every look of every eater finds the very same prey.
#include "ProgramFixture.h"

#include "game/Enemy.h"
#include "game/Game.h"
#include "game/PlayerShip.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

constexpr int ticksPlayed = 10000;
constexpr int firstWave = 200;
constexpr int waveStep = 40;
constexpr int ticksPerWave = 477; // waves 200, 240, ... 1000, the last one a little shorter
static_assert(firstWave + (ticksPlayed - 1) / ticksPerWave * waveStep == 1000);

// The field's non-eater enemies in list order, read afresh whenever the list holds other entries
// than when they were read, or has changed since (a new enemy may sit where a deleted one was):
// most looks then go through the prey alone, not through every node.
class PreyRoll {
  public:
    const std::vector<const Enemy*>& of(const SceneNode& field) {
        if (field.childrenRevision() == revisionRead && field.children == listRead) return prey;
        revisionRead = field.childrenRevision();
        listRead = field.children;
        prey.clear();
        for (const SceneNode* node : listRead) {
            if (node->name != "enemy") continue;
            const auto* enemy = static_cast<const Enemy*>(node);
            if (enemy->kind != EATER_KIND) prey.push_back(enemy);
        }
        return prey;
    }

  private:
    uint64_t revisionRead = 0;
    std::vector<SceneNode*> listRead;
    std::vector<const Enemy*> prey;
};

// The rule written out plainly: the nearest living non-eater by the straight distance between
// top-left corners, the earliest in the list on a tie, none unless nearer than 10000.
const Enemy* preyByLookingAtEveryEnemy(const std::vector<const Enemy*>& prey, const Enemy& eater) {
    const Enemy* nearest = nullptr;
    float best = 10000.0f;
    for (const Enemy* other : prey) {
        if (other->dead) continue;
        const float dx = other->x - eater.x;
        const float dy = other->y - eater.y;
        const float d = std::sqrt(dx * dx + dy * dy);
        if (d < best) {
            best = d;
            nearest = other;
        }
    }
    return nearest;
}

struct Tally {
    long looks = 0;
    long withPrey = 0;
    long different = 0;
    PreyRoll roll;
};

// Stands right before an eater in the field's list: its turn comes just before the eater's, with
// the field exactly as the eater's look will find it.
class Witness : public SceneNode {
  public:
    explicit Witness(Tally& tally) : tally(tally) { name = "witness"; }

    bool update() override {
        const SceneNode* field = find("..");
        const auto& list = field->children;
        place = placeOf(list);
        if (place + 1 >= list.size() || list[place + 1]->name != "enemy") return true;
        const auto* eater = static_cast<const Enemy*>(list[place + 1]);
        if (eater->kind != EATER_KIND || eater->dead || !eater->active) return true;
        const Enemy* expected = preyByLookingAtEveryEnemy(tally.roll.of(*field), *eater);
        const Enemy* found = eater->nearestPrey();
        ++tally.looks;
        if (expected != nullptr) ++tally.withPrey;
        if (found != expected) ++tally.different;
        return true;
    }

  private:
    // The list shifts a little between turns: the witness looks for itself from where it stood.
    std::size_t placeOf(const std::vector<SceneNode*>& list) const {
        for (std::size_t step = 0; step < list.size(); ++step) {
            if (place + step < list.size() && list[place + step] == this) return place + step;
            if (step <= place && list[place - step] == this) return place - step;
        }
        return list.size();
    }

    Tally& tally;
    std::size_t place = 0;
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
