// Program-wide state and the blocking fades.
#include "base/Globals.h"

#include "kit/Kit.h"

// Holds the state shared across the program and fades the screen by presenting the same window at
// changing levels. gameWindow is null outside a run, so the functions that use it check first;
// setFullScreen still records the choice then.
KitWindow* gameWindow = nullptr;
bool fullScreen = true;
bool quitRequested = false;
SceneNode* currentPointer = nullptr;

namespace {
constexpr float fadeStep = 0.02f;

void presentAt(float level) {
    gameWindow->setFadeLevel(level);
    gameWindow->presentFrame(true, true);
}
} // namespace

void setFullScreen(bool on) {
    if (on == fullScreen) return;
    fullScreen = on;
    if (gameWindow != nullptr) gameWindow->setFullScreen(on);
}

void fadeScreenIn() {
    if (gameWindow == nullptr) return;
    presentAt(0.0f);
    float level = 0.0f;
    // The test follows the present, so the last frame shown is at full level or just past it.
    do {
        level += fadeStep;
        presentAt(level);
    } while (level < 1.0f);
}

void fadeScreenOut() {
    if (gameWindow == nullptr) return;
    presentAt(1.0f);
    float level = 1.0f;
    do {
        level -= fadeStep;
        presentAt(level);
    } while (level > 0.0f);
}
