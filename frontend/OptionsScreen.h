// The options panel: full screen or windowed and the two volumes. The menu holds one; a game
// builds a fresh one inside an overlay each time Escape is held.
#pragma once

#include "gui/Slider.h"
#include "render/Sprite.h"
#include "scene/SceneNode.h"

class KitGraphic;
class KitText;

class OptionsScreen : public SceneNode {
  public:
    OptionsScreen();
    ~OptionsScreen() override;
    bool update() override;
    void draw() override;

    KitGraphic* panel = nullptr;
    KitText* font = nullptr;
    Sprite marker;
    Sprite track;
    Slider soundSlider;
    Slider musicSlider;
    float soundVolumeShown = 0.0f;
    float musicVolumeShown = 0.0f;
    bool fromMainMenu = false;
    bool fullScreenPicked = false; // "Yes" or "No" pressed since the screen was last left

  private:
    void pressAt(int mx, int my);
    void goBack();
    void backToMain();
    void applySliders();
    void leave();
};
