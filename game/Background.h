// The picture tiled under everything in the world, fixed to it; one of four, picked per game node.
#pragma once

#include "render/Sprite.h"
#include "scene/SceneNode.h"

class Background : public SceneNode {
  public:
    Background();
    void draw() override;

    Sprite pictures[4];
    int chosen = 0;
};
