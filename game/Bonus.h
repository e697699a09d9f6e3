// An animated pick-up left by an enemy that a bullet killed; the ship collects it by flying over
// it: gun power up, shield, bomb, extra life or 500 points.
#pragma once

#include "base/DataSet.h"
#include "render/Sprite.h"
#include "scene/SceneNode.h"

class Bonus : public SceneNode {
  public:
    static constexpr int TYPE_COUNT = 5;
    static constexpr int FRAME_COUNT = DataSet::BONUS_FRAMES.count;

    Bonus(float atX, float atY); // the type is drawn at random
    bool update() override;
    void draw() override;

    Sprite frames[FRAME_COUNT];
    int frame = 0;
    int type;
    float x;
    float y;
};
