// The background's pictures and its tiling around the camera.
#include "game/Background.h"

#include "base/Random.h"
#include "game/Tiling.h"
#include "render/Viewport.h"

#include <string>

namespace {
constexpr int pictureCount = 4;
}

Background::Background() {
    name = "background";
    for (int i = 0; i < pictureCount; ++i)
        pictures[i].load("data\\gfx\\backgrd" + std::to_string(i + 1) + ".tga");
    chosen = randomNext() % pictureCount;
}

void Background::draw() {
    const Sprite& picture = pictures[chosen];
    const TileSize tile = tileSizeOf(picture);
    if (tile.width <= 0 || tile.height <= 0) return;
    const int x0 = tileStart(cameraX, tile.width);
    const int y0 = tileStart(cameraY, tile.height);
    // One tile more before the camera's tile, so a camera at negative coordinates is covered too.
    const int rows = SCREEN_HEIGHT / tile.height + 3;
    const int columns = SCREEN_WIDTH / tile.width + 3;
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            drawInWorld(picture, x0 - tile.width + column * tile.width, y0 - tile.height + row * tile.height);
}
