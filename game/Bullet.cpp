// Flight, hit test and the bomb's blast.
#include "game/Bullet.h"

#include "audio/SoundManager.h"
#include "game/Angle.h"
#include "game/Enemy.h"
#include "game/Explosion.h"
#include "kit/Kit.h"
#include "render/TextureCache.h"
#include "render/Viewport.h"

#include <cmath>
#include <vector>

namespace {

struct KindSettings {
    const char* picture;
    const char* sound;
    float speed;
    int lifetime;
};

// Indexed by kind: normal shot, bomb, power shot.
constexpr KindSettings kinds[] = {
    {"data\\gfx\\bullet.tga", "shoot1.ogg", 10.0f, 100},
    {"data\\gfx\\vortane.tga", "bomb.ogg", 4.0f, 30},
    {"data\\gfx\\bulletv2.tga", "shoot3.ogg", 10.0f, 100},
};

constexpr float bombScale = 7.0f;
constexpr int bombExplosionPosition = 2;

const KindSettings& settingsOf(int kind) {
    return kinds[kind == Bullet::BOMB || kind == Bullet::POWER_SHOT ? kind : 0];
}

// A copy: the blast's kills insert explosions into the list it came from.
std::vector<SceneNode*> enemiesOf(const SceneNode* game) {
    std::vector<SceneNode*> enemies;
    if (game != nullptr) game->findChildren("enemy", enemies);
    return enemies;
}

} // namespace

Bullet::Bullet(float atX, float atY, float heading, int bulletKind)
    : x(atX), y(atY), angle(heading), speed(settingsOf(bulletKind).speed), kind(bulletKind),
      picture(textureCache->get(settingsOf(bulletKind).picture)), lifetime(settingsOf(bulletKind).lifetime) {
    name = "bullet";
    // The normal shot glows: its picture is added onto the screen rather than blended.
    if (kind == NORMAL_SHOT && picture->graphic != nullptr)
        picture->graphic->setBlendMode(KitGraphic::BlendAdditive);
    SoundManager::playSound(settingsOf(kind).sound);
}

bool Bullet::update() {
    const float r = angle * DEGREES_TO_RADIANS;
    x += std::cos(r) * speed;
    y -= std::sin(r) * speed;
    wrapPosition(&x, &y);
    if (kind != BOMB && hitEnemies()) return false;
    --lifetime;
    if (lifetime == 0 && kind == BOMB) {
        auto* explosion = new Explosion(x, y, 1.0f, 1.0f, 1.0f);
        explosion->scale = bombScale;
        if (SceneNode* ship = find(".."); ship != nullptr)
            ship->insertChild(explosion, bombExplosionPosition);
        else
            delete explosion;
        blast(BLAST_RADIUS);
    }
    return lifetime > 0;
}

void Bullet::draw() {
    picture->angle = angle - 90.0f;
    drawInWorld(*picture, static_cast<int>(x), static_cast<int>(y));
}

// Walks the game's children in place; the one hit ends the walk before it changes the list.
// An enemy already killed this tick (by another shot of the volley, the bomb or an eater) is
// passed over: it would otherwise score, explode and drop a bonus a second time.
bool Bullet::hitEnemies() {
    const SceneNode* game = find("../..");
    if (game == nullptr) return false;
    const float width = static_cast<float>(picture->srcWidth);
    const float height = static_cast<float>(picture->srcHeight);
    for (SceneNode* node : game->children) {
        if (node->name != "enemy") continue;
        auto* enemy = static_cast<Enemy*>(node);
        if (enemy->dead) continue;
        const Bounds e = enemy->box();
        const bool touching =
            e.top + e.height >= y && e.left + e.width >= x && y + height >= e.top && x + width >= e.left;
        if (touching) {
            enemy->hit();
            return true;
        }
    }
    return false;
}

void Bullet::blast(float radius) {
    for (SceneNode* node : enemiesOf(find("../.."))) {
        auto* enemy = static_cast<Enemy*>(node);
        if (enemy->dead) continue; // killed already: no second score or explosion
        const float dx = enemy->x - x;
        const float dy = enemy->y - y;
        if (std::sqrt(dx * dx + dy * dy) <= radius) enemy->kill(true);
    }
}
