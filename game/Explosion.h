// A blast in a given colour that plays its 30-frame sheet once, with its sound, and then removes
// itself. It stays where it was made; it does not follow what exploded.
#pragma once

#include "base/DataSet.h"
#include "render/Sprite.h"
#include "scene/SceneNode.h"

class Explosion : public SceneNode {
  public:
    static constexpr int FRAME_COUNT = DataSet::EXPLOSION_FRAMES.count;
    static constexpr int LAST_SHOWN_FRAME = 28;

    Explosion(float atX, float atY, float red, float green, float blue);
    bool update() override;
    void draw() override;

    int frame = 0;
    Sprite frames[FRAME_COUNT];
    int x;
    int y;
    float scale = 1.0f;
};
