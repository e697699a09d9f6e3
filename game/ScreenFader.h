// Moves the window's brightness towards full (or black) by a fixed step every tick.
#pragma once

#include "scene/SceneNode.h"

class ScreenFader : public SceneNode {
  public:
    explicit ScreenFader(int steps); // step = 1 / steps
    bool update() override;

    // Jumps to the end of the current fade at once.
    void reset();
    bool isDone() const;

    float level = 1.0f;
    bool fadingOut = false;
    float step;
};
