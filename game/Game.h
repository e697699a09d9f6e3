// The game node: one game from New Game to its end. It owns the playfield's permanent nodes,
// holds the state every gameplay node reads and changes, and starts, replays and ends waves.
#pragma once

#include "game/ScreenFader.h"
#include "game/TutorialLevel.h"
#include "render/Sprite.h"
#include "render/Viewport.h"
#include "scene/SceneNode.h"

#include <memory>
#include <string>
#include <vector>

class PlayerShip;
class Background;
class Fog;
class MousePointer;
class Hud;
class ModalOverlay;

class Game : public SceneNode {
  public:
    Game();
    ~Game() override;

    bool update() override; // the tick; always true

    void startNewGame();
    // The ship was destroyed: one life fewer, and the game-over text when that was the last.
    void loseLife();
    // Ends the game in the next tick the game runs.
    void requestEnd();
    void spawnWave();
    void startWave();
    void endGame();
    // The screens the tick opens over the game: a better score's name entry once at game over, a
    // tutorial wave's box once its fade-in has ended, the options while Escape is held.
    void offerHighScoreEntry();
    void showTutorialBox();
    void openOptionsOnEscape();
    void loadHighScore();
    void loadPhrases();
    void showPhrase();

    // The permanent nodes, built in this order. The entity kinds are held by pointer so this
    // header needs none of their definitions; they live exactly as long as the game.
    std::unique_ptr<PlayerShip> ship;
    std::unique_ptr<Background> background;
    Viewport viewport;
    std::unique_ptr<Fog> fog;
    std::unique_ptr<MousePointer> mousePointer;
    Sprite crosshair;
    ScreenFader fader;
    std::unique_ptr<Hud> hud;

    int wave = 0;
    int lives = 0;
    int score = 0;
    int hiScore = 0;
    std::string hiScoreName;
    int lastTutorialWave = -1;
    bool endRequested = false;
    bool nameEntryOffered = false;
    std::vector<std::string> phrases;
    std::vector<TutorialLevel> tutorialLevels;

  private:
    bool afterShipLost();
    bool farFromShip(float x, float y) const;
    void openOverTheGame(ModalOverlay* overlay);
};
