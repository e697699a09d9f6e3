// The per-tick fade that the menu and every wave start use.
#include "game/ScreenFader.h"

#include "base/Globals.h"
#include "kit/Kit.h"

namespace {
void showLevel(float level) {
    if (gameWindow != nullptr) gameWindow->setFadeLevel(level);
}
} // namespace

// With 50 steps each tick moves the level by 0.02; steps must not be zero.
ScreenFader::ScreenFader(int steps) : step(1.0f / static_cast<float>(steps)) {}

bool ScreenFader::update() {
    if (!fadingOut && level < 1.0f) {
        level += step;
        showLevel(level);
    } else if (fadingOut && level > 0.0f) {
        level -= step;
        showLevel(level);
    }
    return true;
}

void ScreenFader::reset() {
    // The jump follows the direction set at this moment, so set fadingOut first.
    level = fadingOut ? 0.0f : 1.0f;
    showLevel(level);
}

bool ScreenFader::isDone() const {
    // Repeated float steps can pass the exact end, so the test is an inequality.
    return fadingOut ? level <= 0.0f : level >= 1.0f;
}
