// Camera, wrapping and the seam-crossing draw of the world queue.
#include "render/Viewport.h"

#include <cmath>

float cameraX = 0.0f;
float cameraY = 0.0f;
FollowTarget followTarget;

namespace {

DrawQueue* currentQueue = nullptr;

constexpr float worldW = static_cast<float>(WORLD_WIDTH);
constexpr float worldH = static_cast<float>(WORLD_HEIGHT);

// Where the queue is drawn again so that objects near a seam show on the other side too.
constexpr float seamOffsets[9][2] = {
    {0, 0},          {-worldW, 0},       {worldW, 0},       {0, -worldH},
    {0, worldH},     {-worldW, -worldH}, {-worldW, worldH}, {worldW, -worldH},
    {worldW, worldH}};

// Anything this far off came from a runaway speed; taking the remainder first keeps the loops
// short, where one world size would no longer change such a float at all.
constexpr float farOff = 1e6f;

float nearTheWorld(float value, float size) {
    return std::fabs(value) > farOff ? std::fmod(value, size) : value;
}

} // namespace

void wrapPosition(float* x, float* y) {
    *x = nearTheWorld(*x, worldW);
    *y = nearTheWorld(*y, worldH);
    while (*x < 0)
        *x += worldW;
    while (*x > worldW)
        *x -= worldW;
    while (*y < 0)
        *y += worldH;
    while (*y > worldH)
        *y -= worldH;
}

Sprite& DrawQueue::push(const Sprite& sprite, int x, int y) {
    if (count == entries.size()) entries.emplace_back();
    DrawEntry& entry = entries[count++];
    entry.x = x;
    entry.y = y;
    sprite.copyTo(entry.sprite);
    return entry.sprite;
}

void DrawQueue::clear() {
    count = 0;
}

void drawInWorld(const Sprite& sprite, int x, int y) {
    if (currentQueue != nullptr) currentQueue->push(sprite, x, y);
}

void drawInWorldShadowed(Sprite& sprite, int x, int y) {
    // The shadow is the queued copy itself, tinted there.
    if (currentQueue != nullptr) currentQueue->push(sprite, x + 10, y + 10).setColor(0.0f, 0.0f, 0.0f, 0.5f);
    sprite.setColor(1.0f, 1.0f, 1.0f, 1.0f);
    drawInWorld(sprite, x, y);
}

Viewport::Viewport() {
    name = "viewport";
    currentQueue = &drawQueue;
}

Viewport::~Viewport() {
    if (currentQueue == &drawQueue) currentQueue = nullptr;
}

bool Viewport::update() {
    if (followTarget.x == nullptr || followTarget.y == nullptr) return true;
    cameraX = static_cast<float>(followTarget.width / 2) + *followTarget.x - 400.0f;
    cameraY = static_cast<float>(followTarget.height / 2) + *followTarget.y - 300.0f;
    return true;
}

void Viewport::draw() {
    for (std::size_t i = 0; i < drawQueue.size(); ++i) {
        const DrawEntry& entry = drawQueue[i];
        const float x = static_cast<float>(entry.x);
        const float y = static_cast<float>(entry.y);
        for (const auto& offset : seamOffsets) {
            const float cx = cameraX + offset[0];
            const float cy = cameraY + offset[1];
            const bool visible = y <= cy + 600.0f && x <= cx + 800.0f &&
                                 y + static_cast<float>(entry.sprite.srcHeight) >= cy &&
                                 x + static_cast<float>(entry.sprite.srcWidth) >= cx;
            if (visible)
                entry.sprite.draw(entry.x - static_cast<int>(std::trunc(cx)),
                                  entry.y - static_cast<int>(std::trunc(cy)));
        }
    }
    drawQueue.clear();
}
