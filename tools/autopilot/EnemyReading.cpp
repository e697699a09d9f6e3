// The enemies as a player reads them. The figures that are judgement, not rule, are marked so.
#include "tools/autopilot/EnemyReading.h"

#include "game/Enemy.h"
#include "game/PlayerShip.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float GROWN_EATER = 2.5f;     // judgement: from this size on, an eater is the threat
constexpr float EATER_TOUCH = 30.0f;    // per unit of size, from its centre
constexpr float WAITING_RANGE = 500.0f; // kinds 0 and 1 sit still until the ship is this near
constexpr int EATER_MEALS = 8;          // meals before an eater turns on the ship
constexpr float EATER_TOP_SPEED = 7.0f;
constexpr int SHY_KIND = 3;
constexpr int SPLITTING_KIND = 4;

// Shots meet an enemy only where its box lies, unwrapped, inside the world: the part of the box
// that hangs over the far seam cannot be hit, so the aim goes to the middle of the rest.
float hittableMiddle(float corner, float world) {
    const float far = corner + Enemy::FRAME_SIZE;
    return far <= world ? corner + Enemy::FRAME_SIZE / 2.0f : (corner + world) / 2.0f;
}

// The shy kind backs away while the ship faces it (within 90 degrees of its approach).
Offset shyOf(Offset velocity, const PlayerShip& ship) {
    const float approach = std::atan2(-velocity.y, velocity.x) * 180.0f / 3.14159265f;
    float facing = std::fmod(std::abs(ship.angle - approach), 360.0f);
    if (facing >= 180.0f) facing = 360.0f - facing;
    return facing > 90.0f ? Offset{-velocity.x, -velocity.y} : velocity;
}

} // namespace

bool isGrownEater(const Enemy& enemy) {
    return enemy.kind == EATER_KIND && enemy.size >= GROWN_EATER;
}

float enemyReach(const Enemy& enemy) {
    if (enemy.kind == EATER_KIND) return EATER_TOUCH * enemy.size;
    return Enemy::FRAME_SIZE / 2.0f * enemy.size + SHIP_HEIGHT / 2.0f;
}

float threatWeight(const Enemy& enemy) {
    return isGrownEater(enemy) ? 3.0f * enemy.size : 1.0f;
}

float hittableMiddleX(const Enemy& enemy) {
    return hittableMiddle(enemy.x, static_cast<float>(WORLD_WIDTH));
}
float hittableMiddleY(const Enemy& enemy) {
    return hittableMiddle(enemy.y, static_cast<float>(WORLD_HEIGHT));
}

// Most kinds chase the ship; the waiting kinds only from 500 pixels, the splitting kind and the
// eater stand still for a while after a hit, and a young eater goes after its prey, which is
// anyone's guess.
Offset expectedVelocity(const Enemy& enemy, const PlayerShip& ship) {
    const Offset toShip = torusOffset(enemy.x, enemy.y, ship.x, ship.y);
    const float d = toShip.length();
    if (d <= 0.0f) return {};
    if ((enemy.kind == SPLITTING_KIND || enemy.kind == EATER_KIND) && enemy.counter > 0) return {};
    if ((enemy.kind == 0 || enemy.kind == 1) && d > WAITING_RANGE) return {};
    float speed = enemy.speed;
    if (enemy.kind == EATER_KIND) {
        const int meals = static_cast<int>((enemy.size - 1.0f) * 2.0f);
        if (meals < EATER_MEALS) return {};
        speed = std::min(meals + 1.0f, EATER_TOP_SPEED);
    }
    const Offset velocity{toShip.x / d * speed, toShip.y / d * speed};
    return enemy.kind == SHY_KIND ? shyOf(velocity, ship) : velocity;
}
