// The bonus's animation and its pick-up by the ship.
#include "game/Bonus.h"

#include "base/Random.h"
#include "game/PlayerShip.h"
#include "render/TextureCache.h"
#include "render/Viewport.h"

#include <string>

namespace {
// Picks a random type, cuts that type's sheet into frames, then on each update steps the animation
// and tests its box against the ship's. A touch passes the type to the ship and returns false to
// end the bonus; with no ship beside it, it just goes on animating.
constexpr DataSet::Frames layout = DataSet::BONUS_FRAMES;
constexpr int firstPicture = 2; // type 0 is "bonus2.tga"
} // namespace

Bonus::Bonus(float atX, float atY) : type(randomNext() % TYPE_COUNT), x(atX), y(atY) {
    name = "bonus";
    divider = 3;
    const Sprite* sheet =
        textureCache->get("data\\gfx\\bonus" + std::to_string(type + firstPicture) + ".tga");
    for (int i = 0; i < FRAME_COUNT; ++i) {
        // Each frame is a copy with its own source rectangle, so the cached sheet itself is not
        // altered.
        sheet->copyTo(frames[i]);
        frames[i].setSourceRect(layout.left(i), layout.top(i), layout.width, layout.height);
    }
}

bool Bonus::update() {
    frame = (frame + 1) % FRAME_COUNT;
    auto* ship = dynamic_cast<PlayerShip*>(find("../playership"));
    if (ship == nullptr) return true;
    // A destroyed ship drifting over the bonus still collects it.
    const float width = static_cast<float>(frames[0].srcWidth);
    const float height = static_cast<float>(frames[0].srcHeight);
    // The comparisons include equality, so boxes that merely share an edge already touch.
    const bool touching = ship->y <= y + height && ship->x <= x + width &&
                          y <= ship->y + static_cast<float>(SHIP_HEIGHT) &&
                          x <= ship->x + static_cast<float>(SHIP_WIDTH);
    if (!touching) return true;
    ship->applyBonus(type);
    return false;
}

void Bonus::draw() {
    drawInWorld(frames[frame], static_cast<int>(x), static_cast<int>(y));
}
