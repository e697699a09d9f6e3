// Hands the kit the autopilot's controls in place of the keyboard and the mouse.
#pragma once

#include "kit/Kit.h"
#include "tools/autopilot/Autopilot.h"

class AutopilotInput : public KitInputSource {
  public:
    explicit AutopilotInput(const Autopilot& player) : autopilot(player) {}
    bool keyDown(int index) const override { return autopilot.controls().keyDown(index); }
    int mouseX() const override { return autopilot.controls().mouseX; }
    int mouseY() const override { return autopilot.controls().mouseY; }
    bool leftButtonDown() const override { return autopilot.controls().leftButton; }
    bool rightButtonDown() const override { return autopilot.controls().rightButton; }

  private:
    const Autopilot& autopilot;
};
