// The torus world seen through the 800 x 600 screen: the camera, wrapping, and the per-frame
// queue of world draws that the Viewport draws across the seams.
#pragma once

#include "render/Sprite.h"
#include "scene/SceneNode.h"

#include <cstddef>
#include <deque>

constexpr int WORLD_WIDTH = 3072;
constexpr int WORLD_HEIGHT = 2048;
constexpr int SCREEN_WIDTH = 800;
constexpr int SCREEN_HEIGHT = 600;

struct FollowTarget {
    float* x = nullptr;
    float* y = nullptr;
    int width = 0;
    int height = 0;
};

extern float cameraX;
extern float cameraY;
extern FollowTarget followTarget;

void wrapPosition(float* x, float* y);
void drawInWorld(const Sprite& sprite, int x, int y);
// Queues a half-transparent black shadow at (+10, +10), then the sprite itself, which is left
// tinted (1, 1, 1, 1).
void drawInWorldShadowed(Sprite& sprite, int x, int y);

struct DrawEntry {
    int x = 0;
    int y = 0;
    Sprite sprite;
};

// Holds its entries by value and keeps their storage from frame to frame, so queuing a draw
// allocates nothing once the queue has seen its largest frame.
class DrawQueue {
  public:
    // The queued copy, which the caller may still tint.
    Sprite& push(const Sprite& sprite, int x, int y);
    std::size_t size() const { return count; }
    const DrawEntry& operator[](std::size_t i) const { return entries[i]; }
    void clear();

  private:
    std::deque<DrawEntry> entries; // a deque: entries never move, so sprites need no copy on growth
    std::size_t count = 0;
};

class Viewport : public SceneNode {
  public:
    Viewport();
    ~Viewport() override;
    bool update() override;
    void draw() override;

    DrawQueue drawQueue;
};
