// One line of white text centred across the screen that fades in, stays, fades out and removes
// itself: wave phrases, the holy baby's warning, game over, bonus labels, credits lines.
#pragma once

#include "kit/Kit.h"
#include "scene/SceneNode.h"

#include <string>

class FadeText : public SceneNode {
  public:
    // Mode 1 starts a third of the way in (bonus labels), -1 lingers (credits), others are plain.
    FadeText(const std::string& line, int mode);
    bool update() override;
    void draw() override;

    int counter;
    std::string text;
    KitText font;
    int endTick;
    int y;
};
