// The tutorial box: its line splitting, the place of every line, the red panel and the enemy
// picture that animates and goes when the box closes.
#include "gui/MessageBox.h"

#include "game/Enemy.h"
#include "kit/Kit.h"
#include "kit/headless/HeadlessKit.h"
#include "render/TextureCache.h"

#include "DrawCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

TEST(MessageLines, RunsOfLineFeeds) {
    // The first line feed after a text ends that line. Those left in the run are taken in pairs,
    // each pair giving a line "\n", and an odd one stays in front of the next text. Four in a row
    // leave three: one pair, then "\nB". A line feed at the very start gives no line.
    const struct {
        const char* text;
        Lines lines;
    } cases[] = {
        {"A\nB", {"A", "B"}},
        {"A\n\nB", {"A", "\nB"}},
        {"A\n\n\nB", {"A", "\n", "B"}},
        {"A\n\n\n\nB", {"A", "\n", "\nB"}},
        {"A\n\n\n\n\nB", {"A", "\n", "\n", "B"}},
        {"A\nB\n", {"A", "B"}},
        {"A\nB\n\n", {"A", "B", "\n"}},
        {"One line only", {"One line only"}},
        {"\nA\nB", {"A", "B"}},
        {"", {}},
        {"\n", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(splitMessageLines(c.text), c.lines) << c.text;
}

namespace {

// A data directory without the font: the kit then measures lines as 14 pixels high, the height
// the tutorial's layout was made for.
class MessageBoxTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The random number keeps test runs at the same time from sharing, and deleting, one
        // directory.
        directory = fs::temp_directory_path() / ("vortane-box-" + std::to_string(std::random_device{}()));
        fs::create_directories(directory);
        HeadlessKit::setDataDirectory(directory.string());
        HeadlessKit::releaseAll();
        textureCache = &cache;
    }
    void TearDown() override {
        // The global points at a member of this fixture, so it is cleared before that member is
        // destroyed.
        textureCache = nullptr;
        HeadlessKit::releaseAll();
        fs::remove_all(directory);
    }

    fs::path directory;
    TextureCache cache;
};

} // namespace

TEST_F(MessageBoxTest, FiveLinesLandAtTheirPlaces) {
    MessageBox box("one\ntwo\nthree\nfour\nfive", nullptr);
    // The tops below follow from this height: each line is 14 + 5 = 19 below the one before, so
    // the third is at 252 + 2 * 19 = 290.
    ASSERT_EQ(box.font->lineHeight(), 14);
    DrawCapture capture;
    box.drawContent();
    const auto texts = capture.of(HeadlessKit::Op::Text);
    const Lines words = {"one", "two", "three", "four", "five"};
    const int tops[] = {252, 271, 290, 309, 328};
    ASSERT_EQ(texts.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(texts[i].text, words[i]);
        EXPECT_EQ(texts[i].args[0], 210);
        EXPECT_EQ(texts[i].args[1], tops[i]);
    }
}

TEST_F(MessageBoxTest, TheRedPanelIsFramedThenFilled) {
    // The first line is far wider than the panel, which shows that the frame keeps its size
    // whatever the text.
    MessageBox box(std::string(300, 'x') + "\ny", nullptr);
    DrawCapture capture;
    box.drawContent();
    const auto calls = capture.calls();
    ASSERT_GE(calls.size(), 5u);
    const float frame[4][4] = {
        {200, 150, 600, 150}, {200, 150, 200, 450}, {600, 150, 600, 450}, {200, 450, 600, 450}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(calls[i].op, HeadlessKit::Op::StrokeLine);
        for (int a = 0; a < 4; ++a)
            EXPECT_EQ(calls[i].args[a], frame[i][a]);
        EXPECT_EQ(calls[i].args[4], 1.0f);
        EXPECT_EQ(calls[i].args[5], 0.0f);
        EXPECT_EQ(calls[i].args[7], 1.0f);
    }
    EXPECT_EQ(calls[4].op, HeadlessKit::Op::FillBox);
    const float fill[8] = {200, 150, 600, 450, 1.0f, 0, 0, 0.5f};
    for (int a = 0; a < 8; ++a)
        EXPECT_EQ(calls[4].args[a], fill[a]);
}

TEST_F(MessageBoxTest, TheEnemyPictureAnimatesBelowTheTextAndGoesOnClose) {
    auto shown = std::make_unique<Enemy>(2, 0.0f, 0.0f);
    // The box takes ownership below, so this plain pointer may be used only until the box closes.
    Enemy* enemy = shown.get();
    // The sheet the generator makes may not be there: give the frames a picture of their own.
    KitGraphic* sheet = Kit::newGraphic();
    // Twelve frames share one sheet, four to a row: frame 5 starts at x = 64, y = 64.
    for (int i = 0; i < 12; ++i) {
        enemy->frames[i].graphic = sheet;
        enemy->frames[i].shared = true;
        enemy->frames[i].setSourceRect((i % 4) * 64, (i / 4) * 64, 64, 64);
    }
    MessageBox box("Meet the bug\nShoot it", std::move(shown));
    for (int step = 0; step < 5; ++step)
        box.updateContent();
    EXPECT_EQ(enemy->animCounter, 5);
    DrawCapture capture;
    box.drawContent();
    const auto pictures = capture.of(HeadlessKit::Op::RegionEx);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0].graphic, sheet);
    EXPECT_EQ(pictures[0].args[0], 128); // frame 5 / 2 = 2
    // The picture is 64 wide, so 368 centres it on x = 400, the middle of the panel.
    EXPECT_EQ(pictures[0].args[4], 368);
    EXPECT_EQ(pictures[0].args[5], 370);
    box.close();
    EXPECT_EQ(box.picture, nullptr);
    box.updateContent(); // a closed box still gets its last content update
    // Deleted last, once the box has let go of the enemy whose frames point to it.
    delete sheet;
}

TEST_F(MessageBoxTest, WithoutAPictureOnlyTheTextShows) {
    MessageBox box("a\nb", nullptr);
    DrawCapture capture;
    box.drawContent();
    EXPECT_TRUE(capture.of(HeadlessKit::Op::RegionEx).empty());
    // Closing has to work with no picture to drop as well.
    box.close();
}
