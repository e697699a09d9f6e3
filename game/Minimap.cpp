// The minimap reads the game's nodes on every draw and keeps nothing of them.
#include "game/Minimap.h"

#include "game/Enemy.h"
#include "game/PlayerShip.h"
#include "gui/DrawRect.h"
#include "kit/Kit.h"
#include "render/Sprite.h"

namespace {
constexpr int frameLeft = 323, frameTop = 470, frameRight = 476, frameBottom = 572;
// 51/1024 maps the 3072 x 2048 world onto exactly the 153 x 102 pixels inside the frame. The
// point is worked out in double precision: in single precision a place just short of a pixel
// rounds up onto it.
constexpr double worldToMap = 0.0498046875;
constexpr float fillWidth = 153.6f, fillHeight = 102.4f;
constexpr float fillAlpha = 0.5f;
constexpr float markerScale = 0.15f;
} // namespace

Minimap::Minimap() : panel(Kit::newGraphic()) {
    name = "minimap";
}

Minimap::~Minimap() = default;

void Minimap::drawMarker(const Sprite& picture, float worldX, float worldY) const {
    const int mapX = static_cast<int>(worldX * worldToMap + frameLeft);
    const int mapY = static_cast<int>(worldY * worldToMap + frameTop);
    // One marker serves every call (a copy overwrites all of it): a fresh one would allocate its
    // file name for every enemy in every frame.
    static Sprite marker;
    picture.copyTo(marker);
    marker.scale *= markerScale;
    // The sprite zooms about its centre, so the shrunken copy sits centred on the point.
    marker.draw(mapX - marker.srcWidth / 2, mapY - marker.srcHeight / 2);
}

void Minimap::draw() {
    drawRectOutline(*panel, frameLeft, frameTop, frameRight, frameBottom, 1.0f, 1.0f, 1.0f);
    panel->drawRegionEx(0.0f, 0.0f, fillWidth, fillHeight, frameLeft, frameTop, 0.0f, 1.0f, fillAlpha, false,
                        false, 0.0f, 0.0f);
    if (auto* ship = dynamic_cast<PlayerShip*>(find("../../playership")))
        drawMarker(ship->body, ship->x, ship->y);
    const SceneNode* game = find("../..");
    if (game == nullptr) return;
    for (const SceneNode* node : game->children) {
        if (node->name != "enemy") continue;
        const auto* enemy = static_cast<const Enemy*>(node);
        drawMarker(enemy->frames[0], enemy->x, enemy->y);
    }
}
