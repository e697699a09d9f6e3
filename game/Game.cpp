// The game's tick: field clear, ship lost, wave start; and the waves, lives and end of a game.
#include "game/Game.h"

#include "audio/SoundManager.h"
#include "base/DataSet.h"
#include "base/Globals.h"
#include "base/HighScoreFile.h"
#include "base/PlayerInput.h"
#include "base/Random.h"
#include "game/Background.h"
#include "game/Enemy.h"
#include "game/FadeText.h"
#include "game/FlyingHead.h"
#include "game/Fog.h"
#include "game/GameMenu.h"
#include "game/HighScoreEntry.h"
#include "game/Hud.h"
#include "game/PhraseFile.h"
#include "game/PlayerShip.h"
#include "gui/MessageBox.h"
#include "gui/MousePointer.h"
#include "kit/Kit.h"

namespace {

constexpr int startingLives = 5;
constexpr int tutorialBoxMinTicks = 120;  // two seconds before a click may close the box
constexpr float fadeInStep = 0.005f;      // 201 ticks from black to full brightness
constexpr int holyBabyEvery = 20;         // the flying head crowns every twentieth wave
constexpr int enemiesPerWave = 3;         // beyond the tutorial: 3 per wave number, a tenth of them eaters
constexpr double spawnClearance = 1000.0; // straight distance, not across the wrap

const char* const gameOverText = "G A M E         O V E R";
const char* const holyBabyWarning = "You're about to meet the holy baby, god of the outer space.";
constexpr int holyBabyWarningY = 400;

// The names the field is cleared of, in the order they go.
const char* const fieldNodes[] = {"flying head", "bonus", "enemy", "explosion"};

std::vector<TutorialLevel> buildTutorialLevels() {
    return {
        {"Use keys A, S, D and W or cursor keys to move the\n spaceship, move the mouse to control the "
         "crosshair.\n\n\n\n\nWith the mouse left button the spaceship will shoot and \nwith the right "
         "button "
         "will throw the bomb.",
         -1, 3, 0},
        {"Look for enemies on the bottom minimap and hunt them all!\n\n\n\nYou'll also be able to collect "
         "bonuses as enemies start\nthrowing them.",
         -1, 8, 0},
        {"Beware of the eaters.\n\n\n\nThese enemies will eat others and\nwill increase their size and "
         "speed! "
         "Don't let them grow too\nmuch, you won't like to face a green giant ball!\n",
         -1, 10, 2},
        {"Tutorial levels are now over\n\n\n\n                             LET'S ROCK AND ROLL!\n", -1, 20,
         2},
    };
}

// The box shows the enemy as a picture only: it never joins the scene tree.
std::unique_ptr<AnimatedPicture> pictureOfKind(int enemyKind) {
    if (enemyKind == -1) return nullptr;
    return std::make_unique<Enemy>(enemyKind, 0.0f, 0.0f);
}

} // namespace

Game::Game()
    : ship(std::make_unique<PlayerShip>()), background(std::make_unique<Background>()),
      fog(std::make_unique<Fog>()), mousePointer(std::make_unique<MousePointer>()), fader(60),
      hud(std::make_unique<Hud>()) {
    name = "game";
    addChild(background.get());
    addChild(fog.get());
    addChild(ship.get());
    addChild(&viewport);
    addChild(&fader);
    addChild(hud.get());
    tutorialLevels = buildTutorialLevels();
    crosshair.load("data\\gfx\\target.tga");
    if (crosshair.graphic != nullptr) crosshair.graphic->setBlendMode(KitGraphic::BlendAdditive);
    mousePointer->sprite = &crosshair;
    mousePointer->setCentred(true);
    mousePointer->aimsFor = this;
    fader.step = fadeInStep;
    loadPhrases();
    wave = 0;
    lastTutorialWave = -1;
    endRequested = false;
}

// The permanent nodes are members: take them out of the list so nothing deletes them twice.
Game::~Game() {
    removeChild(background.get(), false);
    removeChild(fog.get(), false);
    removeChild(ship.get(), false);
    removeChild(&viewport, false);
    removeChild(&fader, false);
    removeChild(hud.get(), false);
    for (SceneNode* child : children)
        delete child;
    if (currentPointer == mousePointer.get()) currentPointer = nullptr;
}

bool Game::update() {
    const bool fieldClear = !hasChildNamed("enemy") && !hasChildNamed("explosion");
    bool waveStartDue = fieldClear;
    if (ship->dead && !ship->hasChildNamed("explosion") && !hasChildNamed("explosion"))
        waveStartDue = afterShipLost() || waveStartDue;
    // An ending game goes straight to the menu: a wave, a box or the options opened now would
    // bring it back once closed, and a box never shown stays due for the next game.
    if (endRequested) {
        endGame();
        return true;
    }
    if (fieldClear) ++wave;
    if (waveStartDue) startWave();
    // The screens the game hands over to open here, after the wave start.
    showTutorialBox();
    openOptionsOnEscape();
    return true;
}

// The ship's explosion is over: a new life replays the wave (true), the last one ends the game
// once nothing is left to show; the high-score entry, while it exists, holds the end back.
bool Game::afterShipLost() {
    if (lives != 0) {
        ship->reset();
        return true;
    }
    if (hasChildNamed("highscore")) return false;
    offerHighScoreEntry();
    // A name being entered holds the end back even when no floating text is left.
    if (!hasChildNamed("highscore") && !hasChildNamed("fadetext")) endRequested = true;
    return false;
}

void Game::startNewGame() {
    currentPointer = mousePointer.get();
    fader.fadingOut = false;
    fader.level = 0.0f;
    wave = 0;
    lives = startingLives;
    score = 0;
    endRequested = false;
    nameEntryOffered = false;
    loadHighScore();
}

void Game::loseLife() {
    if (lives <= 0) return;
    --lives;
    if (lives == 0) addChild(new FadeText(gameOverText, 0));
}

void Game::requestEnd() {
    endRequested = true;
}

void Game::spawnWave() {
    int normal = enemiesPerWave * wave;
    int eaters = enemiesPerWave * wave / 10;
    if (wave >= 1 && wave <= static_cast<int>(tutorialLevels.size())) {
        normal = tutorialLevels[wave - 1].normalCount;
        eaters = tutorialLevels[wave - 1].eaterCount;
    }
    for (int i = 0; i < normal + eaters; ++i) {
        float x = 0.0f;
        float y = 0.0f;
        do {
            x = static_cast<float>(randomNext() % WORLD_WIDTH);
            y = static_cast<float>(randomNext() % WORLD_HEIGHT);
        } while (!farFromShip(x, y));
        int kind = EATER_KIND;
        if (i >= eaters) {
            do
                kind = randomNext() % DataSet::ENEMY_KIND_COUNT;
            while (kind == EATER_KIND);
        }
        addChild(new Enemy(kind, x, y));
    }
}

// Exact for the whole-pixel places the draws give: no square root, no rounding at the limit.
bool Game::farFromShip(float x, float y) const {
    const double dx = static_cast<double>(x) - static_cast<double>(ship->x);
    const double dy = static_cast<double>(y) - static_cast<double>(ship->y);
    return dx * dx + dy * dy >= spawnClearance * spawnClearance;
}

void Game::startWave() {
    fadeScreenOut();
    removeChild(&viewport, false);
    removeChild(hud.get(), false);
    for (const char* fieldNode : fieldNodes)
        removeChildrenNamed(fieldNode, true);
    ship->resetPosition();
    spawnWave();
    fog->randomize();
    addChild(&viewport);
    addChild(hud.get());
    SoundManager::playMusic(wave % 2 == 0 ? DataSet::EVEN_WAVE_MUSIC : DataSet::ODD_WAVE_MUSIC);
    if (wave % holyBabyEvery == 0) addChild(new FlyingHead());
    if ((wave + 1) % holyBabyEvery == 0) {
        auto* warning = new FadeText(holyBabyWarning, 0);
        warning->y = holyBabyWarningY;
        addChild(warning);
    }
    showPhrase();
    fader.fadingOut = false;
    fader.level = 0.0f;
}

void Game::endGame() {
    for (const char* fieldNode : fieldNodes)
        removeChildrenNamed(fieldNode, true);
    // Left through the options during a name entry: the entry goes unsaved rather than sitting
    // in the next game, reading its keys.
    removeChildrenNamed("highscore", true);
    setActive(false);
    fadeScreenOut();
    if (SceneNode* menu = find("..")) menu->setActive(true);
}

// Once a game: a stored score below zero is beaten even by the 0 that a saved entry leaves.
void Game::offerHighScoreEntry() {
    if (nameEntryOffered || score <= hiScore) return;
    addChild(new HighScoreEntry());
    nameEntryOffered = true;
}

// Once per wave number and per run: a replayed wave and a second game show no box.
void Game::showTutorialBox() {
    if (!fader.isDone() || fader.fadingOut) return;
    if (wave < 1 || wave > static_cast<int>(tutorialLevels.size()) || lastTutorialWave >= wave) return;
    const TutorialLevel& level = tutorialLevels[static_cast<std::size_t>(wave - 1)];
    if (!level.text.empty()) {
        auto* box = new MessageBox(level.text, pictureOfKind(level.enemyKind));
        openOverTheGame(box);
        box->minTicks = tutorialBoxMinTicks;
        SoundManager::playSound("tutorial.ogg");
    }
    lastTutorialWave = wave;
}

// Full brightness at once, so a pending tutorial box opens as soon as the game runs again.
// Outside a menu there are no options to open. A pad that drops out pauses the game, as
// players expect; while a name is entered the pad's Start ends the entry instead.
void Game::openOptionsOnEscape() {
    const bool padAsks = PlayerInput::padHeld(PlayerInput::Options) && !hasChildNamed("highscore");
    if (!PlayerInput::keysHeld(PlayerInput::Options) && !padAsks && !PlayerInput::padDropped()) return;
    fader.reset();
    if (auto* menu = dynamic_cast<GameMenu*>(find(".."))) openOverTheGame(menu->newInGameOptions());
}

// Overlays go to the game's parent, the menu, and freeze every active child of it, the game too.
void Game::openOverTheGame(ModalOverlay* overlay) {
    SceneNode* menu = find("..");
    if (menu == nullptr) {
        delete overlay;
        return;
    }
    menu->addChild(overlay);
    overlay->open();
}

void Game::loadHighScore() {
    const HighScoreRecord record = readHighScore();
    hiScore = record.score;
    hiScoreName = record.name;
}

void Game::loadPhrases() {
    phrases.clear();
    if (std::FILE* file = Kit::openForReading(Kit::dataPath("violentphrases.txt"))) {
        phrases = readPhrases(file);
        std::fclose(file);
    }
    // The pick divides by the number of phrases: a missing or empty file still leaves one.
    if (phrases.empty()) phrases.emplace_back();
}

void Game::showPhrase() {
    const std::string& phrase = phrases[static_cast<std::size_t>(randomNext()) % phrases.size()];
    addChild(new FadeText(phrase, 0));
}
