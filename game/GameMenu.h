// The menu as the game sees it: the game's parent, which makes the options the game opens over
// itself on Escape, so the game needs none of the menu's screens.
#pragma once

class ModalOverlay;

class GameMenu {
  public:
    virtual ~GameMenu() = default;
    // A fresh options screen; the game opens it over itself and the menu owns it from then on.
    virtual ModalOverlay* newInGameOptions() = 0;
};
