// The whole wrap-around world in a small frame at the bottom centre of the screen, with a tiny
// copy of the ship's and every enemy's picture at its place.
#pragma once

#include "scene/SceneNode.h"

#include <memory>

class KitGraphic;
class Sprite;

class Minimap : public SceneNode {
  public:
    Minimap();
    ~Minimap() override;
    void draw() override;

    std::unique_ptr<KitGraphic> panel; // holds no picture: used for filling and framing

  private:
    void drawMarker(const Sprite& picture, float worldX, float worldY) const;
};
