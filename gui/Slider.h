// A horizontal value from 0 to 1: a knob on a track that follows the held mouse over the track.
#pragma once

#include "scene/SceneNode.h"

class Sprite;

class Slider : public SceneNode {
  public:
    bool update() override;
    void draw() override;

    void setGeometry(int newMargin, int newLength, int newKnobOffsetY);
    void setValue(float v);

    int x = 0;
    int y = 0;
    Sprite* trackSprite = nullptr; // not owned
    Sprite* knobSprite = nullptr;  // not owned
    int knobOffsetY = 0;
    int margin = 0; // from x to the place of value 0
    int length = 0; // pixels from value 0 to value 1
    float value = 0.0f;
};
