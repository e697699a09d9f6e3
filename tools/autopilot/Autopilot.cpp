// Which screen the program shows, and what a player does there.
#include "tools/autopilot/Autopilot.h"

#include "game/Game.h"

#include <algorithm>
#include <utility>

namespace {

// The middle of the menu's "New Game" button (centred, 30 pixels high at y 300).
constexpr int NEW_GAME_X = 400;
constexpr int NEW_GAME_Y = 315;
// Where the box is clicked away, and when: the box ignores clicks for its first 120 ticks, and
// a person takes a moment to read it.
constexpr int BOX_X = 400;
constexpr int BOX_Y = 300;
constexpr long long BOX_READING_TICKS = 130;
constexpr int CLICK_EVERY = 20;
// The arrow waits on the button for a moment before the click, as a hand would.
constexpr long long MENU_PAUSE_TICKS = 30;

const Game* findGame(const SceneNode& root) {
    return dynamic_cast<const Game*>(root.find("game"));
}

} // namespace

Autopilot::Autopilot(std::string name) : playerName(std::move(name)) {}

void Autopilot::enter(Screen next) {
    if (next == screen) return;
    if (next == Screen::Playing && screen == Screen::Menu) {
        ++progress.gamesStarted;
        pilot.forget();
    }
    if (screen == Screen::Overlay) ++progress.boxesClosed;
    if (next == Screen::HighScore) typist.start(playerName);
    if (screen == Screen::HighScore) ++progress.namesEntered;
    screen = next;
    ticksOnScreen = 0;
    hands.releaseKeys();
    hands.leftButton = false;
    hands.rightButton = false;
}

// Presses the left button for one tick out of every `every`, the mouse resting at (x, y).
void Autopilot::clickAt(int x, int y, int every) {
    hands.mouseX = x;
    hands.mouseY = y;
    hands.leftButton = ticksOnScreen % every == 0;
}

void Autopilot::playMenu() {
    hands.releaseKeys();
    if (ticksOnScreen < MENU_PAUSE_TICKS) {
        hands.mouseX = NEW_GAME_X;
        hands.mouseY = NEW_GAME_Y;
        hands.leftButton = false;
        return;
    }
    clickAt(NEW_GAME_X, NEW_GAME_Y, CLICK_EVERY);
}

void Autopilot::playOverlay() {
    hands.releaseKeys();
    hands.leftButton = false;
    if (ticksOnScreen >= BOX_READING_TICKS) clickAt(BOX_X, BOX_Y, CLICK_EVERY);
}

void Autopilot::playHighScore() {
    hands.leftButton = false;
    hands.rightButton = false;
    typist.step(hands);
}

const Controls& Autopilot::decide(const SceneNode& root) {
    ++progress.decisions;
    const Game* game = findGame(root);
    Screen now = Screen::Menu;
    if (game != nullptr && game->active)
        now = game->hasChildNamed("highscore") ? Screen::HighScore : Screen::Playing;
    else if (game != nullptr && !root.active)
        now = Screen::Overlay;
    enter(now);
    switch (screen) {
    case Screen::Menu:
        playMenu();
        break;
    case Screen::Overlay:
        playOverlay();
        break;
    case Screen::HighScore:
        playHighScore();
        break;
    case Screen::Playing:
        pilot.fly(*game, hands);
        break;
    }
    if (game != nullptr && (screen == Screen::Playing || screen == Screen::HighScore)) {
        progress.bestWave = std::max(progress.bestWave, game->wave);
        progress.bestScore = std::max(progress.bestScore, game->score);
    }
    ++ticksOnScreen;
    return hands;
}
