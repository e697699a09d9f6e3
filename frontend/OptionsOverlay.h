// The options screen over a running game: the game stands frozen behind it until "Back" or
// "Back To Main" switches the screen off.
#pragma once

#include "frontend/OptionsScreen.h"
#include "gui/ModalOverlay.h"

class OptionsOverlay : public ModalOverlay {
  public:
    OptionsOverlay();
    void drawContent() override;
    void updateContent() override;

    OptionsScreen options;
};
