// A clickable picture with a centred label; a press released over it calls its handler.
#pragma once

#include "scene/SceneNode.h"

#include <string>

class KitText;
class Sprite;

class Button : public SceneNode {
  public:
    bool update() override;
    void draw() override;

    enum State { Idle = 0, Hover = 1, Pressed = 2 };

    Sprite* normalSprite = nullptr; // also the hit area and the label's box; not owned
    Sprite* hoverSprite = nullptr;
    Sprite* pressedSprite = nullptr;
    KitText* font = nullptr; // not owned; no label without it
    int x = 0;
    int y = 0;
    std::string label;
    int state = Idle;
    void (*onClick)() = nullptr;

  private:
    bool pointerInside() const;
    const Sprite& pictureForState() const;
};
