// The picture drawn at the mouse (or the pad's pointer) in place of the system cursor: the
// menus' arrow, the game's crosshair, which follows the aim. Not part of the tree: the main
// loop updates and draws the current one each frame.
#pragma once

#include "render/Sprite.h"
#include "scene/SceneNode.h"

#include <cstdint>

class MousePointer : public SceneNode {
  public:
    MousePointer(); // hides the system cursor for good
    bool update() override;
    void draw() override;

    // On: the hot spot moves to the centre of the whole picture; off: back to its top-left.
    void setCentred(bool on);

    Sprite* sprite = nullptr; // not owned; set by the owner before the pointer is shown
    // Shown over a pointer the pad drives, so the player sees the pad has it.
    static constexpr float PAD_TINT[4] = {0.4f, 1.0f, 1.0f, 1.0f};
    int32_t mouseX = 0;
    int32_t mouseY = 0;
    int32_t hotX = 0;
    int32_t hotY = 0;
    // The crosshair follows the aim (the mouse or the pad's right stick) while this node runs,
    // and is the pointer while an overlay has frozen it.
    const SceneNode* aimsFor = nullptr;
    bool aiming() const;
};
