// What the autopilot does with its hands in one tick: the keys it holds, where the mouse is and
// which buttons are down. The runner and the demo hand these to the kit.
#pragma once

#include "kit/Kit.h"

#include <array>

struct Controls {
    std::array<bool, Kit::Key9 + 1> keys{};
    int mouseX = 400;
    int mouseY = 300;
    bool leftButton = false;
    bool rightButton = false;

    bool keyDown(int index) const { return index >= 0 && index <= Kit::Key9 && keys[index]; }
    void releaseKeys() { keys.fill(false); }
};
