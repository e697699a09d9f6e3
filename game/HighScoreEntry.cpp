// The high-score entry, a child of the game that the game waits for.
#include "game/HighScoreEntry.h"

#include "base/HighScoreFile.h"
#include "game/FadeText.h"
#include "game/Game.h"
#include "gui/GameFont.h"
#include "kit/Kit.h"

namespace {
constexpr const char* congratulation =
    "Congratulations warrior! You've beaten the highscore! Please enter your name:";
constexpr int fontHeight = 16;
constexpr int screenWidth = 800;
constexpr int messageTop = 300;
constexpr int nameX = 400, nameTop = 330;
constexpr const char* saveFailure = "The high score could not be saved";
// Below the name, clear of the game-over text that may still be fading.
constexpr int saveFailureTop = 400;
} // namespace

HighScoreEntry::HighScoreEntry() : font(std::make_unique<KitText>(Kit::dataPath(GAME_FONT_FILE))) {
    name = "highscore";
    font->setPixelHeight(fontHeight);
    addChild(&nameField);
    nameField.x = nameX;
    nameField.y = nameTop;
    nameField.align = GuiEdit::AlignCentre;
    nameField.font = font.get();
}

HighScoreEntry::~HighScoreEntry() = default;

bool HighScoreEntry::update() {
    if (!nameField.enterPressed) return true;
    // The game's own high score stays as it is: the new record shows from the next game on.
    if (auto* game = dynamic_cast<Game*>(find(".."))) {
        if (!save(game->score)) {
            auto* notice = new FadeText(saveFailure, 0);
            notice->y = saveFailureTop;
            game->addChild(notice);
        }
        game->score = 0;
    }
    return false;
}

void HighScoreEntry::draw() {
    font->drawCentred(congratulation, 0, screenWidth, messageTop, 0);
}

bool HighScoreEntry::save(int score) {
    return writeHighScore(nameField.text, score);
}
