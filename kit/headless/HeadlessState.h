// What the headless backend's objects share: the caller's input and clock, the draw record and
// the window's state.
#pragma once

#include "kit/Kit.h"
#include "kit/headless/HeadlessKit.h"

#include <cstdint>
#include <vector>

namespace HeadlessState {

constexpr int keyCount = 64;

struct State {
    bool keys[keyCount] = {};
    int mouseX = 0, mouseY = 0;
    bool leftButton = false, rightButton = false;
    Kit::PadState pad;
    bool cursorHidden = false;
    uint32_t clockBase = 0;
    uint64_t framesSinceClockSet = 0;
    uint64_t framesPresented = 0;
    float fadeLevel = 1.0f;
    bool fullScreen = false;
    bool closing = false;
    bool dataDirectorySet = false;
    std::vector<HeadlessKit::DrawCall> pending, lastFrame;
};

State& state();

} // namespace HeadlessState
