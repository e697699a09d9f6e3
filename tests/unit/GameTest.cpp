// The game node on the headless kit: the first wave, the wave table, spawning, the fade-in,
// replay after a lost life, game over and its end, the holy baby's waves and the phrase file.
#include "game/Game.h"

#include "DrawCapture.h"
#include "TestPictures.h"
#include "app/Application.h"
#include "audio/SoundManager.h"
#include "base/Globals.h"
#include "base/Random.h"
#include "game/Background.h"
#include "game/Bonus.h"
#include "game/Enemy.h"
#include "game/Explosion.h"
#include "game/FadeText.h"
#include "game/Fog.h"
#include "game/Hud.h"
#include "game/PlayerShip.h"
#include "gui/MessageBox.h"
#include "gui/MousePointer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// Stands where the main menu stands: the game's parent, told when it is switched back on.
class Parent : public SceneNode {
  public:
    void onActivate() override { ++activations; }
    int activations = 0;
};

class GameTest : public ::testing::Test {
  protected:
    void SetUp() override {
        window.open(800, 600, -1, false, "Vortane");
        HeadlessKit::setMouse(400, 300); // on the ship: it keeps its heading
        seedRandom(99);
        app = std::make_unique<Application>();
        app->start(window, true, [this] {
            parent = new Parent();
            game = std::make_unique<Game>();
            parent->addChild(game.get());
            return parent;
        });
        game->lastTutorialWave = 4; // these tests are about the waves, not the tutorial's boxes
        newGame();
    }
    void TearDown() override {
        app->finish();
        game.reset();
        app.reset();
        SoundManager::releaseAll();
    }
    // What the main menu's New Game does.
    void newGame() {
        parent->setActive(false);
        game->setActive(true);
        game->setDescendantsActive(true);
        game->startNewGame();
    }
    void tick(int count = 1) {
        for (int i = 0; i < count; ++i)
            parent->updateChildren();
    }
    int childrenNamed(const std::string& name) const {
        std::vector<SceneNode*> found;
        game->findChildren(name, found);
        return static_cast<int>(found.size());
    }
    std::vector<const Enemy*> enemies() const {
        std::vector<const Enemy*> result;
        for (const SceneNode* child : game->children)
            if (child->name == "enemy") result.push_back(dynamic_cast<const Enemy*>(child));
        return result;
    }
    std::vector<std::string> fadeTexts() const {
        std::vector<std::string> texts;
        for (const SceneNode* child : game->children)
            if (child->name == "fadetext") texts.push_back(dynamic_cast<const FadeText*>(child)->text);
        return texts;
    }
    // As the runner's skipto: an empty field, and the game's next step starts the given wave.
    // Only the game's own step runs, so no eater has had a meal yet.
    void startWave(int wave) {
        game->removeChildrenNamed("enemy", true);
        game->removeChildrenNamed("explosion", true);
        game->wave = wave - 1;
        game->update();
    }
    // Ticks while explosions play out, then the game's own step alone.
    void tickUntilExplosionsEnd() {
        ticksUntil(
            [&] { return !game->ship->hasChildNamed("explosion") && !game->hasChildNamed("explosion"); });
        game->update();
    }
    // Ticks until the condition holds; the number of ticks that took, or -1 after the limit.
    template <typename Condition> int ticksUntil(Condition condition, int limit = 5000) {
        for (int ticks = 1; ticks <= limit; ++ticks) {
            tick();
            if (condition()) return ticks;
        }
        return -1;
    }
    void loseShip() {
        game->ship->shielded = false;
        game->ship->hit();
    }

    ScratchData data;
    KitWindow window;
    std::unique_ptr<Application> app;
    Parent* parent = nullptr;
    std::unique_ptr<Game> game;
};

TEST_F(GameTest, TheFirstTickStartsWaveOneWithItsEnemiesMusicPhraseAndFade) {
    EXPECT_EQ(game->lives, 5);
    EXPECT_EQ(game->hiScore, 20); // no record on disk
    EXPECT_EQ(game->hiScoreName, "Vezuz");
    EXPECT_EQ(currentPointer, game->mousePointer.get());
    tick();
    EXPECT_EQ(game->wave, 1);
    EXPECT_EQ(SoundManager::currentMusicName, "fullthrottle-complete.ogg");
    std::vector<std::string> order;
    for (const SceneNode* child : game->children)
        order.push_back(child->name);
    EXPECT_EQ(order, (std::vector<std::string>{"background", "fog", "playership", "unnamed", "enemy", "enemy",
                                               "enemy", "viewport", "hud", "fadetext"}));
    EXPECT_EQ(game->fader.level, 0.005f); // the fader already took its first step in this tick
    EXPECT_EQ(HeadlessKit::fadeLevel(), 0.005f);
}

TEST_F(GameTest, WaveTableAndWhereEnemiesStart) {
    struct Row {
        int wave, total, eaters;
    };
    const Row rows[] = {{1, 3, 0},  {2, 8, 0},  {3, 12, 2},  {4, 22, 2},  {5, 16, 1},
                        {6, 19, 1}, {7, 23, 2}, {10, 33, 3}, {19, 62, 5}, {20, 66, 6}};
    for (const Row& row : rows) {
        startWave(row.wave);
        ASSERT_EQ(game->wave, row.wave);
        const auto wave = enemies();
        ASSERT_EQ(static_cast<int>(wave.size()), row.total) << "wave " << row.wave;
        for (int i = 0; i < row.total; ++i) {
            // The eaters come first; no ordinary enemy is an eater.
            EXPECT_EQ(wave[i]->kind == EATER_KIND, i < row.eaters) << "wave " << row.wave << " enemy " << i;
            EXPECT_GE(wave[i]->kind, 0);
            EXPECT_LT(wave[i]->kind, 9);
        }
    }
}

TEST(GameBuilt, HoldsItsPermanentChildrenInOrder) {
    ScratchData data;
    Application app; // the cache the game's nodes take their pictures from
    Game game;
    EXPECT_EQ(game.wave, 0);
    EXPECT_EQ(game.lastTutorialWave, -1);
    EXPECT_FALSE(game.endRequested);
    EXPECT_EQ(game.fader.step, 0.005f);
    EXPECT_EQ(game.children, (std::vector<SceneNode*>{game.background.get(), game.fog.get(), game.ship.get(),
                                                      &game.viewport, &game.fader, game.hud.get()}));
}

// Each of the first four waves opens a box, once, on what that wave brings: the controls, the
// minimap and bonuses, the eaters, the end of the tutorial. Every line stands inside the box's
// frame and no enemy stands beside them; the fifth wave opens none.
TEST_F(GameTest, EachTutorialWaveOpensItsOwnBoxOnce) {
    game->lastTutorialWave = -1;
    const auto openBox = [this]() -> MessageBox* {
        for (SceneNode* child : parent->children)
            if (auto* box = dynamic_cast<MessageBox*>(child)) return box;
        return nullptr;
    };
    const struct {
        int wave;
        std::vector<std::string> topics;
    } waves[] = {{1, {"keys", "mouse", "bomb"}}, {2, {"minimap", "bonuses"}}, {3, {"eaters"}}, {4, {"over"}}};
    std::vector<std::string> texts;
    for (const auto& w : waves) {
        startWave(w.wave);
        game->fader.reset(); // the box waits for the fade-in
        game->update();
        MessageBox* box = openBox();
        ASSERT_NE(box, nullptr) << "wave " << w.wave;
        for (const std::string& topic : w.topics)
            EXPECT_NE(box->text.find(topic), std::string::npos) << "wave " << w.wave << ": " << topic;
        EXPECT_EQ(box->picture, nullptr) << "wave " << w.wave;
        texts.push_back(box->text);

        DrawCapture capture;
        box->drawContent();
        const auto lines = capture.of(HeadlessKit::Op::Text);
        const auto frame = capture.of(HeadlessKit::Op::StrokeLine);
        ASSERT_FALSE(lines.empty());
        ASSERT_EQ(frame.size(), 4u);
        float left = 800, top = 600, right = 0, bottom = 0;
        for (const auto& side : frame) {
            left = std::min({left, side.args[0], side.args[2]});
            top = std::min({top, side.args[1], side.args[3]});
            right = std::max({right, side.args[0], side.args[2]});
            bottom = std::max({bottom, side.args[1], side.args[3]});
        }
        for (const auto& line : lines) {
            EXPECT_GT(line.args[0], left) << line.text;
            EXPECT_LT(line.args[0], right) << line.text;
            EXPECT_GT(line.args[1], top) << line.text;
            EXPECT_LT(line.args[1] + static_cast<float>(box->font->lineHeight()), bottom) << line.text;
        }
        box->close();
        parent->removeChild(box, true);
        game->update();
        EXPECT_EQ(openBox(), nullptr) << "wave " << w.wave << " shows its box once";
    }
    for (std::size_t i = 1; i < texts.size(); ++i)
        EXPECT_NE(texts[i], texts[i - 1]);
    startWave(5);
    game->fader.reset();
    game->update();
    EXPECT_EQ(openBox(), nullptr);
}

TEST_F(GameTest, EnemiesStartAtLeastAThousandPixelsFromTheStartPointInWholePixels) {
    std::vector<int> kinds(9, 0);
    for (int wave = 30; wave < 40; ++wave) {
        startWave(wave);
        for (const Enemy* enemy : enemies()) {
            ++kinds[enemy->kind];
        }
    }
    // Place them again from the same seed without the enemies' own first step.
    seedRandom(5);
    game->removeChildrenNamed("enemy", true);
    game->wave = 50;
    game->spawnWave();
    for (const Enemy* enemy : enemies()) {
        EXPECT_EQ(enemy->x, std::floor(enemy->x));
        EXPECT_GE(std::hypot(enemy->x - 400.0, enemy->y - 500.0), 1000.0);
        EXPECT_LT(enemy->x, 3072.0f);
        EXPECT_LT(enemy->y, 2048.0f);
    }
    for (int kind = 0; kind < 9; ++kind)
        if (kind != EATER_KIND) {
            EXPECT_GT(kinds[kind], 20) << "kind " << kind; // every ordinary kind comes
        }
}

TEST_F(GameTest, TheFadeInTakes201Ticks) {
    const int ticks = ticksUntil([&] { return game->fader.isDone(); }); // the wave-start tick is the first
    EXPECT_EQ(ticks, 201);
    EXPECT_GE(HeadlessKit::fadeLevel(), 1.0f);
    EXPECT_FALSE(game->fader.fadingOut);
}

TEST_F(GameTest, AnExplosionHoldsTheNextWaveBack) {
    tick();
    game->removeChildrenNamed("enemy", true);
    game->insertChild(new Explosion(100.0f, 100.0f, 0.0f, 1.0f, 0.0f), 1);
    const int ticks = ticksUntil([&] { return game->wave == 2; });
    EXPECT_GT(ticks, 50); // the explosion plays out first (29 updates at divider 2)
    EXPECT_EQ(static_cast<int>(enemies().size()), 8);
}

TEST_F(GameTest, ALostLifeReplaysTheWaveInFull) {
    startWave(20);
    ASSERT_EQ(childrenNamed("flying head"), 1);
    game->removeChildrenNamed("enemy", true); // pretend most were shot...
    game->addChild(new Enemy(0, 2000.0f, 1500.0f));
    game->insertChild(new Bonus(1500.0f, 1500.0f), 1);
    const int textsBefore = childrenNamed("fadetext");
    loseShip();
    EXPECT_TRUE(game->ship->dead);
    EXPECT_EQ(game->lives, 4);
    tickUntilExplosionsEnd();
    EXPECT_FALSE(game->ship->dead);
    EXPECT_EQ(game->wave, 20); // the same wave again
    EXPECT_EQ(static_cast<int>(enemies().size()), 66);
    EXPECT_EQ(childrenNamed("bonus"), 0);
    EXPECT_EQ(childrenNamed("flying head"), 1); // a new one, rising again
    EXPECT_EQ(childrenNamed("fadetext"), textsBefore + 1);
    EXPECT_EQ(game->ship->x, 400.0f);
    EXPECT_EQ(game->ship->y, 500.0f);
    EXPECT_EQ(game->ship->angle, 90.0f);
    EXPECT_EQ(SoundManager::currentMusicName, "race-car-complete.ogg");
}

TEST_F(GameTest, ShipLostAndFieldClearInOneTickStartOneWaveOnly) {
    tick();
    loseShip();
    game->removeChildrenNamed("enemy", true);
    tickUntilExplosionsEnd();
    EXPECT_FALSE(game->ship->dead);
    EXPECT_EQ(game->wave, 2);
    EXPECT_EQ(static_cast<int>(enemies().size()), 8);
}

TEST_F(GameTest, GameOverShowsItsTextOnceAndEndsWhenTheTextsHaveFaded) {
    tick();
    game->lives = 1;
    loseShip();
    EXPECT_EQ(game->lives, 0);
    game->loseLife();
    EXPECT_EQ(game->lives, 0);
    const auto texts = fadeTexts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "G A M E         O V E R"), 1);
    const int activationsBefore = parent->activations;
    const int ticks = ticksUntil([&] { return !game->active; });
    EXPECT_GE(ticks, 499); // the game-over text shows for 500 ticks
    EXPECT_LE(ticks, 501);
    EXPECT_EQ(parent->activations, activationsBefore + 1);
    EXPECT_EQ(childrenNamed("enemy"), 0);
    EXPECT_EQ(childrenNamed("explosion"), 0);
    EXPECT_TRUE(game->ship->dead); // the ship stays destroyed until the next game

    // The next game starts at wave 1 with five lives, and its first tick brings the ship back.
    newGame();
    game->update();
    EXPECT_EQ(game->wave, 1);
    EXPECT_EQ(game->lives, 5);
    EXPECT_FALSE(game->ship->dead);
    EXPECT_EQ(static_cast<int>(enemies().size()), 3);
}

TEST_F(GameTest, EndGameClearsTheFieldButLetsTextsFadeOn) {
    startWave(20);
    game->insertChild(new Bonus(10.0f, 10.0f), 1);
    game->requestEnd();
    const uint64_t frames = HeadlessKit::framesPresented();
    tick();
    EXPECT_FALSE(game->active);
    EXPECT_EQ(HeadlessKit::framesPresented() - frames, 52u); // the fade to black
    for (const char* name : {"flying head", "bonus", "enemy", "explosion"})
        EXPECT_EQ(childrenNamed(name), 0) << name;
    EXPECT_GE(childrenNamed("fadetext"), 1);
}

TEST_F(GameTest, TheHolyBabyIsAnnouncedOneWaveEarlyAndComesEveryTwentieth) {
    const char* warning = "You're about to meet the holy baby, god of the outer space.";
    struct Row {
        int wave;
        bool warned, head;
        const char* music;
    };
    const Row rows[] = {
        {18, false, false, "race-car-complete.ogg"},    {19, true, false, "fullthrottle-complete.ogg"},
        {20, false, true, "race-car-complete.ogg"},     {21, false, false, "fullthrottle-complete.ogg"},
        {39, true, false, "fullthrottle-complete.ogg"}, {40, false, true, "race-car-complete.ogg"}};
    for (const Row& row : rows) {
        game->removeChildrenNamed("fadetext", true);
        startWave(row.wave);
        const auto texts = fadeTexts();
        const bool warned = std::find(texts.begin(), texts.end(), warning) != texts.end();
        EXPECT_EQ(warned, row.warned) << "wave " << row.wave;
        EXPECT_EQ(childrenNamed("flying head"), row.head ? 1 : 0) << "wave " << row.wave;
        EXPECT_EQ(SoundManager::currentMusicName, row.music) << "wave " << row.wave;
        for (const SceneNode* child : game->children)
            if (child->name == "fadetext" && dynamic_cast<const FadeText*>(child)->text == warning) {
                EXPECT_EQ(dynamic_cast<const FadeText*>(child)->y, 400);
            }
    }
}

struct PhraseCase {
    const char* label;
    bool exists;
    std::string content;
    std::vector<std::string> phrases;
};

class PhraseFileTest : public ::testing::TestWithParam<PhraseCase> {};

TEST_P(PhraseFileTest, ReadsLinesAsTextModeWould) {
    ScratchData data;
    const PhraseCase& c = GetParam();
    if (c.exists) data.text("violentphrases.txt", c.content);
    Application app; // the texture cache the game's nodes need
    Game game;
    EXPECT_EQ(game.phrases, c.phrases);
}

const std::string line200(200, 'x');
const std::string line89(89, 'y');

INSTANTIATE_TEST_SUITE_P(
    Phrases, PhraseFileTest,
    ::testing::Values(PhraseCase{"missing", false, "", {""}}, PhraseCase{"empty", true, "", {""}},
                      PhraseCase{"lastLineWithoutFeed", true, "Die!\nRun", {"Die!\n", "Run"}},
                      PhraseCase{"windowsLines", true, "One\r\nTwo\r\n", {"One\n", "Two\n"}},
                      PhraseCase{"loneReturnStays", true, "a\rb\n", {"a\rb\n"}},
                      PhraseCase{"blankLines", true, "\n\nx\n", {"\n", "\n", "x\n"}},
                      PhraseCase{"longLine",
                                 true,
                                 line200 + "\n",
                                 {std::string(89, 'x'), std::string(89, 'x'), std::string(22, 'x') + "\n"}},
                      PhraseCase{"exactlyFull", true, line89 + "\n", {line89, "\n"}}),
    [](const ::testing::TestParamInfo<PhraseCase>& info) { return std::string(info.param.label); });

TEST_F(GameTest, APhraseIsPickedWithOneDraw) {
    game->phrases = {"zero\n", "one\n", "two\n"};
    seedRandom(3);
    const int draw = randomNext();
    seedRandom(3);
    game->removeChildrenNamed("fadetext", true);
    game->showPhrase();
    EXPECT_EQ(fadeTexts(), std::vector<std::string>{game->phrases[static_cast<std::size_t>(draw % 3)]});
}

} // namespace
