// The front screen and the root of the scene tree: four buttons over a zoomed background, the
// sliding title and the menu music. It holds the game and the options screen and switches
// between them by activating and deactivating its children.
#pragma once

#include "frontend/OptionsScreen.h"
#include "game/Game.h"
#include "game/GameMenu.h"
#include "game/ScreenFader.h"
#include "gui/Button.h"
#include "gui/MousePointer.h"
#include "gui/SlidingPicture.h"
#include "render/Sprite.h"
#include "scene/SceneNode.h"

#include <array>

class KitText;

class MainMenu : public SceneNode, public GameMenu {
  public:
    MainMenu();
    ~MainMenu() override; // also deletes what was added at run time (credit lines, flying head)
    void draw() override;
    void onActivate() override;
    ModalOverlay* newInGameOptions() override;

    void startGame();
    void showOptions();
    void showCredits();

    Button newGameButton;
    Button optionsButton;
    Button creditsButton;
    Button quitButton;
    Sprite buttonNormal;
    Sprite buttonHover;
    Sprite background;
    Sprite title;
    Sprite arrow;
    SlidingPicture titleSlide;
    Game game;
    MousePointer pointer;
    KitText* font = nullptr;
    ScreenFader fader;
    OptionsScreen options;

  private:
    std::array<Button*, 4> buttons();
    // The children the menu holds by value, in their order in the tree.
    std::array<SceneNode*, 8> members();
    void setUpButtons();
    void setUpTitle();
};

// The one menu; the buttons' functions take no arguments and reach it through this.
extern MainMenu* mainMenu;
