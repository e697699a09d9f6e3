// The HUD and the minimap, read back from the headless kit's record: the counts inside their
// panel, the scores along the top, the "You" switch, the bomb icon and the markers, each placed
// against the frames the record shows rather than against numbers copied from the HUD.
#include "game/Hud.h"

#include "game/Enemy.h"
#include "game/Game.h"
#include "game/PlayerShip.h"
#include "kit/Kit.h"
#include "render/TextureCache.h"

#include "DrawCapture.h"
#include "TestPictures.h"

#include <gtest/gtest.h>

#include <algorithm>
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
    static const DrawCall& textOf(const std::vector<DrawCall>& texts, const std::string& text) {
        const DrawCall* call = findText(texts, text);
        static const DrawCall missing{};
        EXPECT_NE(call, nullptr) << text;
        return call != nullptr ? *call : missing;
    }

    ScratchData data;
    TextureCache cache;
    std::unique_ptr<Game> game;
    std::vector<Enemy*> enemies;
};

// The rectangle a one-pixel frame of four lines encloses.
struct Frame {
    float left, top, right, bottom;
    bool contains(float x, float y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

Frame frameOf(const std::vector<DrawCall>& lines) {
    EXPECT_EQ(lines.size(), 4u);
    Frame frame{1e9f, 1e9f, -1e9f, -1e9f};
    for (const DrawCall& line : lines) {
        // Each side runs along one axis.
        EXPECT_TRUE(line.args[0] == line.args[2] || line.args[1] == line.args[3]);
        frame.left = std::min({frame.left, line.args[0], line.args[2]});
        frame.top = std::min({frame.top, line.args[1], line.args[3]});
        frame.right = std::max({frame.right, line.args[0], line.args[2]});
        frame.bottom = std::max({frame.bottom, line.args[1], line.args[3]});
    }
    return frame;
}

// The frame drawn by the given node: its first four line strokes.
template <typename Node> Frame frameDrawnBy(Node& node) {
    DrawCapture capture;
    node.draw();
    std::vector<DrawCall> lines = capture.of(Op::StrokeLine);
    lines.resize(std::min<std::size_t>(lines.size(), 4));
    return frameOf(lines);
}

// The text drawn furthest right: the one at the screen's right end of the top line.
const DrawCall& rightmost(const std::vector<DrawCall>& texts) {
    return *std::max_element(texts.begin(), texts.end(),
                             [](const DrawCall& a, const DrawCall& b) { return a.args[0] < b.args[0]; });
}

} // namespace

TEST_F(HudTest, IsTheGamesHudWithTheMinimapAsItsOnlyChild) {
    ASSERT_NE(game->hud, nullptr);
    EXPECT_EQ(game->hud->name, "hud");
    EXPECT_EQ(game->find("hud"), game->hud.get());
    EXPECT_EQ(game->hud->children, std::vector<SceneNode*>{&game->hud->minimap});
    EXPECT_EQ(game->hud->minimap.name, "minimap");
}

TEST_F(HudTest, TheCountsStandInsideThePanelAndTheScoresAlongTheTop) {
    game->wave = 7;
    game->lives = 2;
    game->score = 150;
    game->hiScore = 400;
    game->hiScoreName = "Ann";
    addEnemy(0, 100, 100);
    addEnemy(3, 200, 100).dead = true; // counted until its next update removes it
    addEnemy(6, 300, 100);
    const Frame panel = frameDrawnBy(*game->hud);
    const auto texts = hudTexts();
    ASSERT_EQ(texts.size(), 9u);

    // Label and number of each row share its line, the rows one line height apart, all inside.
    const int lineHeight = game->hud->labelFont->lineHeight();
    const char* const rows[3][2] = {{"Wave:", "7"}, {"Enemies Left:", "3"}, {"Lives:", "2"}};
    const DrawCall& firstLabel = textOf(texts, rows[0][0]);
    const DrawCall& firstNumber = textOf(texts, rows[0][1]);
    for (int row = 0; row < 3; ++row) {
        const DrawCall& label = textOf(texts, rows[row][0]);
        const DrawCall& number = textOf(texts, rows[row][1]);
        EXPECT_EQ(label.args[1], firstLabel.args[1] + static_cast<float>(row * lineHeight)) << rows[row][0];
        EXPECT_EQ(number.args[1], label.args[1]) << rows[row][0];
        EXPECT_EQ(label.args[0], firstLabel.args[0]) << "the labels line up on the left";
        EXPECT_EQ(number.args[0], firstNumber.args[0]) << "the numbers line up on the right";
        EXPECT_LT(label.args[0], number.args[0]) << rows[row][0];
        EXPECT_TRUE(panel.contains(label.args[0], label.args[1])) << rows[row][0];
        EXPECT_TRUE(panel.contains(number.args[0], label.args[1] + static_cast<float>(lineHeight)))
            << rows[row][1];
        // Light and opaque over the dark red panel (the contrast meter measures how well they read).
        EXPECT_GE(std::min({label.tint[0], label.tint[1], label.tint[2]}), 0.75f) << rows[row][0];
        EXPECT_EQ(label.tint[3], 1.0f) << rows[row][0];
    }

    // The score, the holder and the high score from left to right on one line above the panel.
    const DrawCall& score = textOf(texts, "150");
    const DrawCall& holder = textOf(texts, "Hi Score:   Ann");
    const DrawCall& hiScore = textOf(texts, "400");
    EXPECT_LT(score.args[0], holder.args[0]);
    EXPECT_LT(holder.args[0], hiScore.args[0]);
    EXPECT_LE(hiScore.args[0], 800.0f);
    for (const DrawCall* top : {&score, &holder, &hiScore}) {
        EXPECT_EQ(top->args[1], score.args[1]) << top->text;
        EXPECT_GE(top->args[1], 0.0f) << top->text;
        EXPECT_LT(top->args[1] + static_cast<float>(top->pixelHeight), panel.top) << top->text;
        EXPECT_GT(top->pixelHeight, firstLabel.pixelHeight) << "the scores are the larger text";
        EXPECT_EQ(top->tint[0] + top->tint[1] + top->tint[2], 3.0f) << "scores are white";
    }
}

TEST_F(HudTest, ThePanelIsARedFrameFilledTranslucentInside) {
    DrawCapture capture;
    game->hud->draw();
    const auto lines = capture.of(Op::StrokeLine);
    const auto fills = capture.of(Op::Region);
    const Frame panel = frameOf(lines);
    for (const DrawCall& line : lines) {
        EXPECT_EQ(line.args[4], 1.0f);
        EXPECT_EQ(line.args[5] + line.args[6], 0.0f) << "red";
        EXPECT_EQ(line.args[7], 1.0f) << "opaque";
    }
    ASSERT_EQ(fills.size(), 1u);
    const DrawCall& fill = fills[0];
    EXPECT_EQ(fill.graphic, game->hud->panel.get()) << "a fill without a picture";
    EXPECT_EQ(fill.args[4], panel.left);
    EXPECT_EQ(fill.args[5], panel.top);
    EXPECT_EQ(fill.args[2] - fill.args[0], panel.right - panel.left);
    EXPECT_EQ(fill.args[3] - fill.args[1], panel.bottom - panel.top);
    EXPECT_EQ(fill.tint[0], 1.0f);
    EXPECT_EQ(fill.tint[1] + fill.tint[2], 0.0f);
    EXPECT_GT(fill.tint[3], 0.0f);
    EXPECT_LT(fill.tint[3], 0.5f) << "the world shows through";
}

TEST_F(HudTest, YouShowsOnlyWhenTheScoreIsHigher) {
    game->hiScore = 300;
    game->hiScoreName = "Ann";
    game->score = 300;
    auto texts = hudTexts();
    EXPECT_NE(findText(texts, "Hi Score:   Ann"), nullptr);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(rightmost(texts).text, "300"); // the high score, at the right
    game->score = 301;
    texts = hudTexts();
    EXPECT_NE(findText(texts, "Hi Score:   You"), nullptr);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(rightmost(texts).text, "301");
}

TEST_F(HudTest, WithoutARecordFileTheHolderIsVezuzWith20) {
    game->loadHighScore();
    const auto texts = hudTexts();
    EXPECT_NE(findText(texts, "Hi Score:   Vezuz"), nullptr);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(rightmost(texts).text, "20");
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
    // Whole on the screen, and clear of the panel and of the minimap.
    const float left = shown[0].args[4], top = shown[0].args[5];
    const float right = left + shown[0].args[2] - shown[0].args[0];
    const float bottom = top + shown[0].args[3] - shown[0].args[1];
    EXPECT_GE(left, 0.0f);
    EXPECT_GE(top, 0.0f);
    EXPECT_LE(right, 800.0f);
    EXPECT_LE(bottom, 600.0f);
    for (const Frame& frame : {frameDrawnBy(*game->hud), frameDrawnBy(game->hud->minimap)})
        EXPECT_TRUE(left > frame.right || right < frame.left || top > frame.bottom || bottom < frame.top);
    game->ship->hasBomb = false;
    EXPECT_TRUE(bombDraws().empty());
}

TEST_F(HudTest, TheMinimapIsAWhiteFrameOverAHalfSeeThroughFill) {
    DrawCapture capture;
    game->hud->minimap.draw();
    const auto calls = capture.calls();
    ASSERT_GE(calls.size(), 5u);
    const std::vector<DrawCall> lines(calls.begin(), calls.begin() + 4);
    for (const DrawCall& line : lines) {
        EXPECT_EQ(line.op, Op::StrokeLine);
        EXPECT_EQ(line.args[4] + line.args[5] + line.args[6], 3.0f) << "white";
    }
    const Frame frame = frameOf(lines);
    // The fill, drawn after the frame, starts at its corner and covers it to within a pixel.
    const DrawCall& fill = calls[4];
    EXPECT_EQ(fill.op, Op::RegionEx);
    EXPECT_EQ(fill.graphic, game->hud->minimap.panel.get());
    EXPECT_EQ(fill.args[4], frame.left);
    EXPECT_EQ(fill.args[5], frame.top);
    EXPECT_NEAR(fill.args[2] - fill.args[0], frame.right - frame.left, 1.0f);
    EXPECT_NEAR(fill.args[3] - fill.args[1], frame.bottom - frame.top, 1.0f);
    EXPECT_EQ(fill.args[6], 0.0f) << "not turned";
    EXPECT_EQ(fill.args[7], 1.0f) << "not zoomed";
    EXPECT_FLOAT_EQ(fill.args[8], 0.5f);
}

TEST_F(HudTest, MarkersAtTheWorldsCornersAndTheShip) {
    addEnemy(0, 0, 0);
    Enemy& grown = addEnemy(6, 3071, 2047);
    grown.frames[0].scale = 2.0f; // as a grown eater leaves its frame after drawing
    game->ship->x = 1536;
    game->ship->y = 1024;
    const Frame frame = frameDrawnBy(game->hud->minimap);
    DrawCapture capture;
    game->hud->minimap.draw();
    std::vector<DrawCall> markers;
    for (const DrawCall& call : capture.of(Op::RegionEx))
        if (call.graphic != game->hud->minimap.panel.get()) markers.push_back(call);
    ASSERT_EQ(markers.size(), 3u);
    const Sprite& body = game->ship->body;
    const Sprite& enemyFrame = enemies[0]->frames[0];
    // Ship first, then the enemies in child order; each drawn centred on the pixel its point
    // maps to: the world's centre on the map's, its first corner on the frame's corner and its
    // last pixel on the last one inside the frame.
    const int middleX = static_cast<int>(frame.left + (frame.right - frame.left) / 2);
    const int middleY = static_cast<int>(frame.top + (frame.bottom - frame.top) / 2);
    EXPECT_EQ(markers[0].args[4], middleX - body.srcWidth / 2);
    EXPECT_EQ(markers[0].args[5], middleY - body.srcHeight / 2);
    EXPECT_EQ(markers[1].args[4], frame.left - enemyFrame.srcWidth / 2);
    EXPECT_EQ(markers[1].args[5], frame.top - enemyFrame.srcHeight / 2);
    EXPECT_EQ(markers[2].args[4], frame.right - 1 - enemyFrame.srcWidth / 2);
    EXPECT_EQ(markers[2].args[5], frame.bottom - 1 - enemyFrame.srcHeight / 2);
    // Every marker is its picture shrunk by the same factor, a grown eater's from its grown size.
    const float shrink = markers[1].args[7];
    EXPECT_GT(shrink, 0.0f);
    EXPECT_LT(shrink, 1.0f);
    EXPECT_FLOAT_EQ(markers[0].args[7], body.scale * shrink);
    EXPECT_FLOAT_EQ(markers[2].args[7], 2.0f * shrink);
    EXPECT_EQ(grown.frames[0].scale, 2.0f) << "the marker is a copy";
}

TEST_F(HudTest, AMarkerJustShortOfAMinimapPixelStaysOnThePixelBefore) {
    // 1285/64 maps to 65535/65536 of a pixel right of the map's left edge: short of the next
    // pixel exactly, though single precision rounds it up onto it.
    game->ship->x = 1285.0f / 64.0f;
    game->ship->y = 0.0f;
    const Frame frame = frameDrawnBy(game->hud->minimap);
    DrawCapture capture;
    game->hud->minimap.draw();
    const std::vector<DrawCall> calls = capture.of(Op::RegionEx);
    ASSERT_EQ(calls.size(), 2u); // the fill, then the ship's marker
    EXPECT_EQ(calls[1].args[4], frame.left - game->ship->body.srcWidth / 2);
}
