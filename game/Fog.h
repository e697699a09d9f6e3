// The tinted, half-transparent layer over the background that drifts slowly; each wave gives it
// a new drift, tint and opacity.
#pragma once

#include "render/Sprite.h"
#include "scene/SceneNode.h"

class Fog : public SceneNode {
  public:
    Fog();
    bool update() override;
    void draw() override;

    void randomize();

    Sprite picture;
    float scrollX = 0.0f;
    float scrollY = 0.0f;
    float driftX = 0.0f;
    float driftY = 0.0f;
};
