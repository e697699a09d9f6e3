// The holy baby, god of the outer space: its body rises from below the screen with the head on
// top, and once the body has arrived the head spins. Screen-space only; it touches nothing.
#pragma once

#include "gui/SlidingPicture.h"
#include "render/Sprite.h"
#include "scene/SceneNode.h"

class FlyingHead : public SceneNode {
  public:
    FlyingHead();
    bool update() override;

    Sprite bodyPicture;
    Sprite headPicture;
    SlidingPicture bodyPart;
    SlidingPicture headPart;
    float spin = 0.0f;
};
