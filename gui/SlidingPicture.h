// Moves one borrowed picture in a straight line across the screen over a fixed number of ticks,
// then leaves it resting there: the menu title, the parts of the flying head.
#pragma once

#include "render/Sprite.h"
#include "scene/SceneNode.h"

class SlidingPicture : public SceneNode {
  public:
    bool update() override;
    void draw() override;

    void setup(Sprite* picture, int fromX, int fromY, int toX, int toY, int steps);

    Sprite* sprite = nullptr; // not owned
    // Not clamped: the last step may carry it a little past 1, and the picture rests there.
    float progress = 0.0f;
    float step = 0.0f;
    float startX = 0.0f;
    float startY = 0.0f;
    float endX = 0.0f;
    float endY = 0.0f;
};
