// The front screen and the root of the scene tree: four buttons over a zoomed background, the
// sliding title and the menu music. It holds the game and the options screen and switches
// between them by activating and deactivating its children.
#pragma once

#include "frontend/OptionsScreen.h"
#include "game/Game.h"
#include "game/ScreenFader.h"
#include "gui/Button.h"
#include "gui/MousePointer.h"
#include "gui/SlidingPicture.h"
#include "render/Sprite.h"
#include "scene/SceneNode.h"

class KitText;

class MainMenu : public SceneNode {
  public:
    MainMenu();
    ~MainMenu() override; // also deletes what was added at run time (credit lines, flying head)
    void draw() override;
    void onActivate() override;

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
    void setUpButtons();
    void setUpTitle();
    bool isMember(const SceneNode* node) const;
};

// The one menu; the buttons' functions take no arguments and reach it through this.
extern MainMenu* mainMenu;
