// The tile grid that the background and the fog are laid on: tiles start at whole multiples of
// the picture's size, counted from the world's origin.
#pragma once

#include "kit/Kit.h"
#include "render/Sprite.h"

// s * (c / s) with the division truncated towards zero.
inline int tileStart(float coordinate, int size) {
    return size * static_cast<int>(coordinate / static_cast<float>(size));
}

struct TileSize {
    int width;
    int height;
};

// The kit picture's size, truncated; 0 x 0 when it did not load (nothing to tile then).
inline TileSize tileSizeOf(const Sprite& picture) {
    if (picture.graphic == nullptr) return TileSize{0, 0};
    return TileSize{static_cast<int>(picture.graphic->width()), static_cast<int>(picture.graphic->height())};
}
