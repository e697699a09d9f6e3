// The fog's drift, its tiling around the camera and its new look per wave.
#include "game/Fog.h"

#include "base/Random.h"
#include "game/Tiling.h"
#include "render/Viewport.h"

namespace {

// Keeps the drift within one picture; assumes it moves less than a picture per tick.
void scroll(float& offset, float drift, int size) {
    const float limit = static_cast<float>(size);
    offset += drift;
    if (offset > limit) offset -= limit;
    if (offset < 0.0f) offset += limit;
}

// -0.75..-0.26 or 0.25..0.74: never 0, so the fog never stands still on an axis.
float randomDrift() {
    const float drift = static_cast<float>(randomNext() % 100 - 50) * 0.01f;
    return drift >= 0.0f ? drift + 0.25f : drift - 0.25f;
}

float randomShade() {
    return static_cast<float>(randomNext() % 20) * 0.01f + 0.8f;
}

} // namespace

Fog::Fog() {
    name = "fog";
    picture.load("data\\gfx\\fog512.tga");
}

bool Fog::update() {
    const TileSize tile = tileSizeOf(picture);
    scroll(scrollX, driftX, tile.width);
    scroll(scrollY, driftY, tile.height);
    return true;
}

void Fog::draw() {
    const TileSize tile = tileSizeOf(picture);
    if (tile.width <= 0 || tile.height <= 0) return;
    const int x0 = tileStart(cameraX, tile.width);
    const int y0 = tileStart(cameraY, tile.height);
    const int rows = SCREEN_HEIGHT / tile.height + 3;
    const int columns = SCREEN_WIDTH / tile.width + 4; // the drift may pull a whole tile in
    const int shiftX = static_cast<int>(scrollX);
    const int shiftY = static_cast<int>(scrollY);
    for (int row = 0; row < rows; ++row) {
        const int rowOffset = -tile.height + row * tile.height;
        for (int column = 0; column < columns; ++column) {
            const int columnOffset = -2 * tile.width + column * tile.width;
            drawInWorld(picture, columnOffset + shiftX + x0, shiftY + rowOffset + y0);
        }
    }
}

void Fog::randomize() {
    driftX = randomDrift();
    driftY = randomDrift();
    const float opacity = static_cast<float>(randomNext() % 50) * 0.01f + 0.5f;
    const float red = randomShade();
    const float green = randomShade();
    const float blue = randomShade();
    picture.setColor(red, green, blue, opacity);
}
