// The high-score entry: typing a name, saving it with the game's score, and the score cleared.
#include "game/HighScoreEntry.h"

#include "base/HighScoreFile.h"
#include "game/Enemy.h"
#include "game/FadeText.h"
#include "game/Game.h"
#include "kit/Kit.h"
#include "kit/headless/HeadlessKit.h"
#include "render/TextureCache.h"

#include "DrawCapture.h"
#include "TestPictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Runs a Game with a HighScoreEntry as its child, driven by simulated keys, against a scratch data
// directory. The tests hold the entry by raw pointer: tick() sets it to null once the entry has
// ended, so null means finished and the destructor does not remove it twice.
class HighScoreEntryTest : public ::testing::Test {
  protected:
    HighScoreEntryTest() {
        HeadlessKit::releaseAll();
        // Set before the Game is built and cleared only after it is gone, so the global points at
        // a live cache for the game's whole life.
        textureCache = &cache;
        game = std::make_unique<Game>();
        entry = new HighScoreEntry;
        game->addChild(entry);
    }
    ~HighScoreEntryTest() override {
        if (entry != nullptr) game->removeChild(entry, true);
        game.reset();
        textureCache = nullptr;
        HeadlessKit::releaseAll();
    }

    // One tick of the entry's subtree as the tree runs it; the entry goes when it is done.
    void tick() {
        // The entry updates before its name field, so what the field takes in during one tick
        // reaches the entry in the next. Removal waits until both have run.
        const bool keep = entry->runUpdate();
        entry->updateChildren();
        if (!keep) {
            game->removeChild(entry, true);
            entry = nullptr;
        }
    }
    // One keystroke takes two ticks: down, then up. Shift is held only during the second and
    // released at the end, so it cannot leak into the next key.
    void type(int key, bool shift = false) {
        HeadlessKit::setKey(key, true);
        tick();
        HeadlessKit::setKey(key, false);
        HeadlessKit::setKey(Kit::KeyLeftShift, shift);
        tick();
        HeadlessKit::setKey(Kit::KeyLeftShift, false);
    }
    // A missing file gives an empty vector, which the tests read as nothing saved yet.
    std::vector<unsigned char> recordBytes() const {
        std::ifstream in(data.dir / "highscore.dat", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    ScratchData data;
    TextureCache cache;
    std::unique_ptr<Game> game;
    HighScoreEntry* entry = nullptr;
};

} // namespace

TEST_F(HighScoreEntryTest, TheNameFieldSitsCentredUnderTheMessage) {
    EXPECT_EQ(entry->name, "highscore");
    EXPECT_EQ(entry->children, std::vector<SceneNode*>{&entry->nameField});
    EXPECT_EQ(entry->nameField.x, 400);
    EXPECT_EQ(entry->nameField.y, 330);
    EXPECT_EQ(entry->nameField.align, GuiEdit::AlignCentre);
    EXPECT_EQ(entry->nameField.font, entry->font.get());
    DrawCapture capture;
    entry->draw();
    const auto texts = capture.of(HeadlessKit::Op::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "Congratulations warrior! You've beaten the highscore! Please enter your name:");
    EXPECT_EQ(texts[0].args[0], 400); // centred between 0 and 800 (the kit measures no text here)
    EXPECT_EQ(texts[0].args[1], 300);
    EXPECT_EQ(texts[0].pixelHeight, 16);
}

TEST_F(HighScoreEntryTest, EnterSavesTheScoreClearsItAndEndsTheEntry) {
    game->score = 120;
    game->hiScore = 20;
    game->hiScoreName = "Vezuz";
    type(Kit::KeyA);
    type(Kit::KeyA + 1);
    type(Kit::KeyA + 2);
    EXPECT_TRUE(recordBytes().empty());
    type(Kit::KeyReturn);
    // Enter's own two ticks leave the entry alive with nothing written. tick() uses the pointer
    // unchecked, so it has to be known non-null here.
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(recordBytes().empty());
    tick();
    EXPECT_EQ(entry, nullptr) << "the tick after Enter saves and ends the entry";
    EXPECT_EQ(recordBytes(), (std::vector<unsigned char>{0x9E, 0x9D, 0x9C, 0xFB, 0xCE, 0xCD, 0xCF}));
    EXPECT_EQ(game->score, 0);
    EXPECT_EQ(game->hiScore, 20) << "the new record shows from the next game on";
    game->loadHighScore();
    EXPECT_EQ(game->hiScore, 120);
    EXPECT_EQ(game->hiScoreName, "abc");
}

TEST_F(HighScoreEntryTest, AnEmptyNameIsSavedAsTheSeparatorAndTheDigits) {
    game->score = 35;
    type(Kit::KeyReturn);
    tick();
    ASSERT_EQ(entry, nullptr);
    // Had nothing been written, this would return the default name and score, so an empty name
    // with 35 proves a real save.
    const HighScoreRecord record = readHighScore();
    EXPECT_EQ(record.name, "");
    EXPECT_EQ(record.score, 35);
}

TEST_F(HighScoreEntryTest, WaitsUntilEnterIsTyped) {
    game->score = 50;
    for (int t = 0; t < 300; ++t)
        tick();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(game->score, 50);
}

TEST_F(HighScoreEntryTest, AFailedSaveIsToldInAFloatingTextAndTheOldRecordStays) {
    game->score = 40;
    type(Kit::KeyReturn);
    tick();
    const std::vector<unsigned char> kept = recordBytes();
    auto findNotice = [this] { return dynamic_cast<FadeText*>(game->find("fadetext")); };
    EXPECT_EQ(findNotice(), nullptr) << "a save that landed is not told";

    entry = new HighScoreEntry;
    game->addChild(entry);
    // The first save reset the score to 0. The new one has to beat the stored 40, or the save
    // would be skipped as unnecessary and never meet the fault.
    game->score = 120;
    HeadlessKit::setFileFault(HeadlessKit::FileFault::Write);
    type(Kit::KeyReturn);
    // Only the tick that saves is captured, so the line count below covers its output alone.
    testing::internal::CaptureStderr();
    tick();
    const std::string said = testing::internal::GetCapturedStderr();
    HeadlessKit::setFileFault(HeadlessKit::FileFault::None);
    EXPECT_EQ(entry, nullptr);
    EXPECT_EQ(game->score, 0);
    EXPECT_EQ(recordBytes(), kept);
    const FadeText* notice = findNotice();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->text, "The high score could not be saved");
    EXPECT_EQ(notice->y, 400);
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}
