// For the programs on the headless kit (the runner, the soak, the tests): the autopilot's
// controls become the headless kit's input for the next tick.
#pragma once

#include "kit/headless/HeadlessKit.h"
#include "tools/autopilot/Controls.h"

inline void handToHeadlessKit(const Controls& controls) {
    for (int key = 0; key < static_cast<int>(controls.keys.size()); ++key)
        HeadlessKit::setKey(key, controls.keys[key]);
    HeadlessKit::setMouse(controls.mouseX, controls.mouseY);
    HeadlessKit::setButtons(controls.leftButton, controls.rightButton);
}
