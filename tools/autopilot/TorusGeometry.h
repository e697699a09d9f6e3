// Distances on the wrap-around world: the shortest way from one point to another may cross a
// seam, so every offset is folded into half a world either way.
#pragma once

#include "render/Viewport.h"

#include <cmath>

struct Offset {
    float x = 0.0f;
    float y = 0.0f;
    float length() const { return std::sqrt(x * x + y * y); }
};

inline float foldAxis(float d, float world) {
    if (d > world / 2) return d - world;
    if (d < -world / 2) return d + world;
    return d;
}

// From (fromX, fromY) to the nearest image of (toX, toY).
inline Offset torusOffset(float fromX, float fromY, float toX, float toY) {
    return {foldAxis(toX - fromX, static_cast<float>(WORLD_WIDTH)),
            foldAxis(toY - fromY, static_cast<float>(WORLD_HEIGHT))};
}
