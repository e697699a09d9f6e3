// The sliding picture's steps and its position along the path.
#include "gui/SlidingPicture.h"

#include <algorithm>

bool SlidingPicture::update() {
    if (progress < 1.0f && sprite != nullptr) progress += step;
    return true;
}

void SlidingPicture::draw() {
    if (sprite == nullptr) return;
    const float rest = 1.0f - progress;
    sprite->draw(static_cast<int>(rest * startX + progress * endX),
                 static_cast<int>(rest * startY + progress * endY));
}

void SlidingPicture::setup(Sprite* picture, int fromX, int fromY, int toX, int toY, int steps) {
    sprite = picture;
    progress = 0.0f;
    // A slide of no steps would never move; it arrives in one.
    step = 1.0f / static_cast<float>(std::max(steps, 1));
    startX = static_cast<float>(fromX);
    startY = static_cast<float>(fromY);
    endX = static_cast<float>(toX);
    endY = static_cast<float>(toY);
}
