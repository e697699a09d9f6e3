// Until the main menu exists, the root is a stand-in that owns the game and starts one at once,
// and again on a click after a game has ended. makeRootScreen is the one place that picks it.
#include "frontend/RootScreen.h"

#include "audio/SoundManager.h"
#include "game/Game.h"
#include "kit/Kit.h"

namespace {

class GameLauncher : public SceneNode {
  public:
    GameLauncher() {
        name = "launcher";
        SoundManager::soundFolder = "data\\sfx\\";
        addChild(&game);
        game.setActive(false);
    }
    ~GameLauncher() override { removeChild(&game, false); }

    // Runs while no game does: the first tick starts one, later ones wait for a click.
    bool update() override {
        if (!firstGameStarted || Kit::leftButtonDown()) newGame();
        return true;
    }

  private:
    void newGame() {
        firstGameStarted = true;
        setActive(false);
        game.setActive(true);
        game.setDescendantsActive(true);
        game.startNewGame();
    }

    Game game;
    bool firstGameStarted = false;
};

} // namespace

SceneNode* makeRootScreen() {
    return new GameLauncher();
}
