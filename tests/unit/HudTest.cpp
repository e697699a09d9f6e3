// The HUD and the minimap, read back from the headless kit's record: every element at its
// place, the counts, the "You" switch, the bomb icon and the markers at the world's corners.
#include "game/Hud.h"

#include "game/Enemy.h"
#include "game/Game.h"
#include "game/PlayerShip.h"
#include "render/TextureCache.h"

#include "DrawCapture.h"
#include "TestPictures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using HeadlessKit::DrawCall;
using HeadlessKit::Op;

namespace {

// A game over a data directory that holds the pictures but no font, so the kit measures every
// text as 14 pixels high and zero wide: a recorded start is the anchor the HUD passed.
class HudTest : public ::testing::Test {
  protected:
    HudTest() {
        data.picture("data/gfx/vortane.tga", 32, 32);
        data.picture("data/gfx/player.tga", 128, 64);
        for (int kind = 0; kind < DataSet::ENEMY_KIND_COUNT; ++kind)
            data.picture("data/gfx/enemy" + std::to_string(kind) + ".tga", 256, 192);
        textureCache = &cache;
        game = std::make_unique<Game>();
    }
    ~HudTest() override {
        for (Enemy* enemy : enemies)
            game->removeChild(enemy, true);
        game.reset();
        textureCache = nullptr;
    }

    Enemy& addEnemy(int kind, float x, float y) {
        enemies.push_back(new Enemy(kind, x, y));
        game->addChild(enemies.back());
        return *enemies.back();
    }
    std::vector<DrawCall> hudTexts() const {
        DrawCapture capture;
        game->hud->draw();
        return capture.of(Op::Text);
    }
    static const DrawCall* findText(const std::vector<DrawCall>& texts, const std::string& text) {
        for (const DrawCall& call : texts)
            if (call.text == text) return &call;
        return nullptr;
    }
    static void expectText(const std::vector<DrawCall>& texts, const std::string& text, float x, float y,
                           int pixelHeight) {
        const DrawCall* call = findText(texts, text);
        ASSERT_NE(call, nullptr) << text;
        EXPECT_EQ(call->args[0], x) << text;
        EXPECT_EQ(call->args[1], y) << text;
        EXPECT_EQ(call->pixelHeight, pixelHeight) << text;
    }

    ScratchData data;
    TextureCache cache;
    std::unique_ptr<Game> game;
    std::vector<Enemy*> enemies;
};

} // namespace

TEST_F(HudTest, IsTheGamesHudWithTheMinimapAsItsOnlyChild) {
    ASSERT_NE(game->hud, nullptr);
    EXPECT_EQ(game->hud->name, "hud");
    EXPECT_EQ(game->find("hud"), game->hud.get());
    EXPECT_EQ(game->hud->children, std::vector<SceneNode*>{&game->hud->minimap});
    EXPECT_EQ(game->hud->minimap.name, "minimap");
}

TEST_F(HudTest, PanelLinesAndScoresAtTheirPlaces) {
    game->wave = 7;
    game->lives = 2;
    game->score = 150;
    game->hiScore = 400;
    game->hiScoreName = "Ann";
    addEnemy(0, 100, 100);
    addEnemy(3, 200, 100).dead = true; // counted until its next update removes it
    addEnemy(6, 300, 100);
    const auto texts = hudTexts();
    ASSERT_EQ(texts.size(), 9u);
    expectText(texts, "Wave:", 20, 500, 14);
    expectText(texts, "7", 200, 500, 14);
    expectText(texts, "Enemies Left:", 20, 514, 14);
    expectText(texts, "3", 200, 514, 14);
    expectText(texts, "Lives:", 20, 528, 14);
    expectText(texts, "2", 200, 528, 14);
    expectText(texts, "150", 100, 20, 20);
    expectText(texts, "Hi Score:   Ann", 550, 20, 20);
    expectText(texts, "400", 700, 20, 20);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(texts[i].tint[0] + texts[i].tint[1] + texts[i].tint[2], 0.0f) << "labels are black";
    EXPECT_EQ(texts[6].tint[0], 1.0f) << "scores are white";
}

TEST_F(HudTest, TheRedPanelIsFramedAndFilled) {
    DrawCapture capture;
    game->hud->draw();
    const auto lines = capture.of(Op::StrokeLine);
    const auto fills = capture.of(Op::Region);
    ASSERT_EQ(lines.size(), 4u);
    const float frame[4][4] = {
        {17, 497, 203, 497}, {17, 497, 17, 556}, {203, 497, 203, 556}, {17, 556, 203, 556}};
    for (int i = 0; i < 4; ++i) {
        for (int a = 0; a < 4; ++a)
            EXPECT_EQ(lines[i].args[a], frame[i][a]);
        EXPECT_EQ(lines[i].args[4], 1.0f);
        EXPECT_EQ(lines[i].args[7], 1.0f);
    }
    ASSERT_EQ(fills.size(), 1u);
    const float fill[6] = {0, 0, 186, 59, 17, 497};
    for (int a = 0; a < 6; ++a)
        EXPECT_EQ(fills[0].args[a], fill[a]);
    EXPECT_EQ(fills[0].tint[0], 1.0f);
    EXPECT_EQ(fills[0].tint[1], 0.0f);
    EXPECT_FLOAT_EQ(fills[0].tint[3], 0.2f);
}

TEST_F(HudTest, YouShowsOnlyWhenTheScoreIsHigher) {
    game->hiScore = 300;
    game->hiScoreName = "Ann";
    game->score = 300;
    auto texts = hudTexts();
    EXPECT_NE(findText(texts, "Hi Score:   Ann"), nullptr);
    EXPECT_EQ(texts.back().text, "300"); // the high score, drawn last at the right
    EXPECT_EQ(texts.back().args[0], 700);
    game->score = 301;
    texts = hudTexts();
    EXPECT_NE(findText(texts, "Hi Score:   You"), nullptr);
    EXPECT_EQ(texts.back().text, "301");
    EXPECT_EQ(texts.back().args[0], 700);
}

TEST_F(HudTest, WithoutARecordFileTheHolderIsVezuzWith20) {
    game->loadHighScore();
    const auto texts = hudTexts();
    EXPECT_NE(findText(texts, "Hi Score:   Vezuz"), nullptr);
    EXPECT_EQ(texts.back().text, "20");
    EXPECT_EQ(texts.back().args[0], 700);
}

TEST_F(HudTest, ALongHolderNameIsShortenedToTheLine) {
    game->hiScoreName = std::string(60, 'n');
    const std::string line = hudHighScoreLine(game->hiScoreName);
    EXPECT_EQ(line, "Hi Score:   " + std::string(39, 'n'));
    EXPECT_NE(findText(hudTexts(), line), nullptr);
    EXPECT_EQ(hudHighScoreLine("Ann"), "Hi Score:   Ann");
}

TEST_F(HudTest, TheBombIconShowsWhileTheShipHoldsItsBomb) {
    const auto bombDraws = [this] {
        DrawCapture capture;
        game->hud->draw();
        std::vector<DrawCall> bombs;
        for (const DrawCall& call : capture.of(Op::RegionEx))
            if (call.picture.find("vortane.tga") != std::string::npos) bombs.push_back(call);
        return bombs;
    };
    game->ship->hasBomb = true;
    const auto shown = bombDraws();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].args[4], 700);
    EXPECT_EQ(shown[0].args[5], 500);
    game->ship->hasBomb = false;
    EXPECT_TRUE(bombDraws().empty());
}

TEST_F(HudTest, MinimapFrameAndFill) {
    DrawCapture capture;
    game->hud->minimap.draw();
    const auto calls = capture.calls();
    ASSERT_GE(calls.size(), 5u);
    const float frame[4][4] = {
        {323, 470, 476, 470}, {323, 470, 323, 572}, {476, 470, 476, 572}, {323, 572, 476, 572}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(calls[i].op, Op::StrokeLine);
        for (int a = 0; a < 4; ++a)
            EXPECT_EQ(calls[i].args[a], frame[i][a]);
        EXPECT_EQ(calls[i].args[5] + calls[i].args[6], 2.0f) << "white";
    }
    EXPECT_EQ(calls[4].op, Op::RegionEx);
    const float fill[9] = {0, 0, 153.6f, 102.4f, 323, 470, 0, 1, 0.5f};
    for (int a = 0; a < 9; ++a)
        EXPECT_FLOAT_EQ(calls[4].args[a], fill[a]) << a;
}

TEST_F(HudTest, MarkersAtTheWorldsCornersAndTheShip) {
    addEnemy(0, 0, 0);
    Enemy& grown = addEnemy(6, 3071, 2047);
    grown.frames[0].scale = 2.0f; // as a grown eater leaves its frame after drawing
    game->ship->x = 1536;
    game->ship->y = 1024;
    DrawCapture capture;
    game->hud->minimap.draw();
    std::vector<DrawCall> markers;
    for (const DrawCall& call : capture.of(Op::RegionEx))
        if (call.graphic != game->hud->minimap.panel.get()) markers.push_back(call);
    ASSERT_EQ(markers.size(), 3u);
    const Sprite& body = game->ship->body;
    // Ship first, then the enemies in child order; each drawn centred on its point.
    EXPECT_EQ(markers[0].args[4], 323 + 76 - body.srcWidth / 2);
    EXPECT_EQ(markers[0].args[5], 470 + 51 - body.srcHeight / 2);
    EXPECT_FLOAT_EQ(markers[0].args[7], body.scale * 0.15f);
    EXPECT_EQ(markers[1].args[4], 323 - 32);
    EXPECT_EQ(markers[1].args[5], 470 - 32);
    EXPECT_FLOAT_EQ(markers[1].args[7], 0.15f);
    EXPECT_EQ(markers[2].args[4], 475 - 32);
    EXPECT_EQ(markers[2].args[5], 571 - 32);
    EXPECT_FLOAT_EQ(markers[2].args[7], 0.3f);
    EXPECT_EQ(grown.frames[0].scale, 2.0f) << "the marker is a copy";
}

TEST_F(HudTest, AMarkerJustShortOfAMinimapPixelStaysOnThePixelBefore) {
    // 1285/64 maps to 323 + 65535/65536: below 324 exactly, though single precision rounds it up.
    game->ship->x = 1285.0f / 64.0f;
    game->ship->y = 0.0f;
    DrawCapture capture;
    game->hud->minimap.draw();
    const std::vector<DrawCall> calls = capture.of(Op::RegionEx);
    ASSERT_EQ(calls.size(), 2u); // the fill, then the ship's marker
    EXPECT_EQ(calls[1].args[4], 323 - game->ship->body.srcWidth / 2);
}
