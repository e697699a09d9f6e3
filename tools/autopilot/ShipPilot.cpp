// How the autopilot flies and fights. Every figure here is a judgement of a player, tuned by
// watching the runner play, not a rule of the game.
#include "tools/autopilot/ShipPilot.h"

#include "game/Bonus.h"
#include "game/Enemy.h"
#include "game/Game.h"
#include "game/PlayerShip.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float SCREEN_CENTRE_X = SCREEN_WIDTH / 2.0f;
constexpr float SCREEN_CENTRE_Y = SCREEN_HEIGHT / 2.0f;
constexpr float SHOT_SPEED = 10.0f;
constexpr float SHOT_RANGE = 950.0f; // a shot flies 1000 pixels
// The twin gun fires 10 degrees either side of the aim, so it aims that much beside the target
// for one of the two shots to fly straight at it.
constexpr float TWIN_SHOT_SPREAD = 10.0f;
constexpr float LARGEST_LEAD = 40.0f;  // ticks; beyond that the guess is worth little
constexpr float JUMP = 60.0f;          // a move longer than this is a new enemy at an old address
constexpr float BOMB_FLIGHT = 120.0f;  // the bomb goes off this far ahead of the muzzle
constexpr float BLAST_RADIUS = 260.0f; // a little inside the real 280, to be sure
constexpr int CROWD = 5;
constexpr float GROWN_EATER = 2.5f;
constexpr float EATER_ALARM = 420.0f;
constexpr float CLOSE_CALL = 90.0f;
constexpr int CLOSE_CALL_CROWD = 3;
constexpr float CAUTION = 260.0f;       // threats nearer than this (past their reach) push the ship away
constexpr float EATER_CAUTION = 200.0f; // and a grown eater from this much farther
constexpr float BONUS_RANGE = 450.0f;
constexpr float BONUS_PULL = 1.2f;
// Farther than this, the ship goes to meet its target: near enough to wake the kinds that wait
// for the ship to come within 500 pixels.
constexpr float SEEK_RANGE = 450.0f;
constexpr float TARGET_LOYALTY = 1.3f;
constexpr float TARGET_SLACK = 100.0f;
constexpr float HALF_WORLD_MARGIN = 100.0f;
constexpr float SEEK_PULL = 0.6f;
constexpr float CRUISE = 4.6f; // the speed the ship aims for on each axis it flies
constexpr float DEAD_BAND = 0.25f;
constexpr float MIN_PUSH = 0.05f;

float enemyReach(const Enemy& enemy) {
    // The eater touches within 30 pixels per unit of size of its centre; the others by their box.
    if (enemy.kind == EATER_KIND) return 30.0f * enemy.size;
    return 32.0f * enemy.size + SHIP_HEIGHT / 2.0f;
}

// How much a threat counts: a grown eater hunting the ship outweighs a whole swarm.
bool isGrownEater(const Enemy& enemy) {
    return enemy.kind == EATER_KIND && enemy.size >= GROWN_EATER;
}

float threatWeight(const Enemy& enemy) {
    return isGrownEater(enemy) ? 3.0f * enemy.size : 1.0f;
}

// Shots meet an enemy only where its box lies, unwrapped, inside the world: the part of the box
// that hangs over the far seam cannot be hit, so the aim goes to the middle of the rest.
float hittableMiddle(float corner, float world) {
    const float far = corner + Enemy::FRAME_SIZE;
    return far <= world ? corner + Enemy::FRAME_SIZE / 2.0f : (corner + world) / 2.0f;
}

float shipCentreX(const PlayerShip& ship) {
    return ship.x + SHIP_WIDTH / 2.0f;
}
float shipCentreY(const PlayerShip& ship) {
    return ship.y + SHIP_HEIGHT / 2.0f;
}

// Turned counter-clockwise as the player sees it (screen y grows downwards).
Offset turnedUp(Offset v, float degrees) {
    const float r = degrees * 3.14159265f / 180.0f;
    return {v.x * std::cos(r) + v.y * std::sin(r), -v.x * std::sin(r) + v.y * std::cos(r)};
}

// A target half a world away is as near one way round as the other; the way the ship already
// flies wins, or it would turn back and forth on the spot.
Offset keepGoing(Offset way, const PlayerShip& ship) {
    if (std::abs(way.x) > WORLD_WIDTH / 2.0f - HALF_WORLD_MARGIN && ship.velocityX != 0.0f)
        way.x = std::copysign(way.x, ship.velocityX);
    if (std::abs(way.y) > WORLD_HEIGHT / 2.0f - HALF_WORLD_MARGIN && ship.velocityY != 0.0f)
        way.y = std::copysign(way.y, ship.velocityY);
    return way;
}

Offset unit(Offset v) {
    const float length = v.length();
    if (length <= 0.0f) return {};
    return {v.x / length, v.y / length};
}

} // namespace

void ShipPilot::look(const Game& game, float shipX, float shipY) {
    sightings.clear();
    std::unordered_map<const Enemy*, Position> seenNow;
    for (const SceneNode* child : game.children) {
        if (child->name != "enemy") continue;
        const auto* enemy = dynamic_cast<const Enemy*>(child);
        if (enemy == nullptr || enemy->dead) continue;
        Sighting sighting{enemy,
                          torusOffset(shipX, shipY, hittableMiddle(enemy->x, static_cast<float>(WORLD_WIDTH)),
                                      hittableMiddle(enemy->y, static_cast<float>(WORLD_HEIGHT))),
                          {},
                          0.0f,
                          enemyReach(*enemy)};
        sighting.distance = sighting.offset.length();
        const auto before = lastSeen.find(enemy);
        if (before != lastSeen.end()) {
            const Offset moved = torusOffset(before->second.x, before->second.y, enemy->x, enemy->y);
            if (moved.length() < JUMP) sighting.velocity = moved;
        }
        seenNow[enemy] = {enemy->x, enemy->y};
        sightings.push_back(sighting);
    }
    lastSeen.swap(seenNow);
}

// The nearest enemy, but the one already chased stays the target until another is clearly
// nearer: shy enemies back away from whichever the ship faces, and a ship that turns to the next
// nearest each time never catches any of them.
const ShipPilot::Sighting* ShipPilot::chooseTarget() {
    const Sighting* best = nullptr;
    const Sighting* chased = nullptr;
    for (const Sighting& s : sightings) {
        if (best == nullptr || gap(s) < gap(*best)) best = &s;
        if (s.enemy == currentTarget) chased = &s;
    }
    if (chased != nullptr && best != nullptr && gap(*chased) <= gap(*best) * TARGET_LOYALTY + TARGET_SLACK)
        best = chased;
    currentTarget = best != nullptr ? best->enemy : nullptr;
    return best;
}

void ShipPilot::aim(const Sighting& target, int gunLevel, Controls& controls) const {
    const float lead = std::min(target.distance / SHOT_SPEED, LARGEST_LEAD);
    Offset point{target.offset.x + target.velocity.x * lead, target.offset.y + target.velocity.y * lead};
    if (gunLevel == 1) point = turnedUp(point, TWIN_SHOT_SPREAD);
    // A person points at the enemy on screen; one off screen is pointed at along the screen's edge.
    const float fitX =
        std::abs(point.x) > SCREEN_CENTRE_X - 1 ? (SCREEN_CENTRE_X - 1) / std::abs(point.x) : 1.0f;
    const float fitY =
        std::abs(point.y) > SCREEN_CENTRE_Y - 1 ? (SCREEN_CENTRE_Y - 1) / std::abs(point.y) : 1.0f;
    const float fit = std::min(fitX, fitY);
    point = {point.x * fit, point.y * fit};
    if (std::abs(point.x) < 1.0f && std::abs(point.y) < 1.0f) return; // on the ship: keep the aim
    controls.mouseX = static_cast<int>(std::lround(SCREEN_CENTRE_X + point.x));
    controls.mouseY = static_cast<int>(std::lround(SCREEN_CENTRE_Y + point.y));
}

bool ShipPilot::bombWanted(const PlayerShip& ship) const {
    if (!ship.hasBomb) return false;
    const float radians = ship.angle * 0.017444445f;
    const Offset blast{std::cos(radians) * BOMB_FLIGHT, -std::sin(radians) * BOMB_FLIGHT};
    int inBlast = 0;
    int closeCalls = 0;
    for (const Sighting& s : sightings) {
        const Offset fromBlast{s.offset.x - blast.x, s.offset.y - blast.y};
        if (fromBlast.length() <= BLAST_RADIUS) ++inBlast;
        if (s.distance - s.reach < CLOSE_CALL) ++closeCalls;
        if (isGrownEater(*s.enemy) && s.distance < EATER_ALARM && fromBlast.length() <= BLAST_RADIUS)
            return true;
    }
    return inBlast >= CROWD || closeCalls >= CLOSE_CALL_CROWD;
}

Offset ShipPilot::flightDirection(const Game& game, const Sighting* target, const PlayerShip& ship) const {
    const float shipX = shipCentreX(ship);
    const float shipY = shipCentreY(ship);
    Offset push;
    for (const Sighting& s : sightings) {
        const float range = s.reach + CAUTION + (isGrownEater(*s.enemy) ? EATER_CAUTION : 0.0f);
        if (s.distance >= range || s.distance <= 0.0f) continue;
        const float urgency = (range - s.distance) / range * threatWeight(*s.enemy);
        push.x -= s.offset.x / s.distance * urgency;
        push.y -= s.offset.y / s.distance * urgency;
    }
    const Bonus* nearest = nullptr;
    Offset toBonus;
    for (const SceneNode* child : game.children) {
        if (child->name != "bonus") continue;
        const auto* bonus = dynamic_cast<const Bonus*>(child);
        if (bonus == nullptr) continue;
        const Offset offset = torusOffset(shipX, shipY, bonus->x + 32.0f, bonus->y + 32.0f);
        if (offset.length() < BONUS_RANGE && (nearest == nullptr || offset.length() < toBonus.length())) {
            nearest = bonus;
            toBonus = offset;
        }
    }
    if (nearest != nullptr) {
        const Offset pull = unit(toBonus);
        push.x += pull.x * BONUS_PULL;
        push.y += pull.y * BONUS_PULL;
    } else if (target != nullptr && target->distance > SEEK_RANGE) {
        const Offset pull = unit(keepGoing(target->offset, ship));
        push.x += pull.x * SEEK_PULL;
        push.y += pull.y * SEEK_PULL;
    }
    return push;
}

void ShipPilot::thrust(const PlayerShip& ship, Offset direction, Controls& controls) const {
    Offset wanted;
    if (direction.length() > MIN_PUSH) {
        const Offset way = unit(direction);
        wanted = {way.x * CRUISE, way.y * CRUISE};
    }
    const float dx = wanted.x - ship.velocityX;
    const float dy = wanted.y - ship.velocityY;
    controls.keys[Kit::KeyRight] = dx > DEAD_BAND;
    controls.keys[Kit::KeyLeft] = dx < -DEAD_BAND;
    controls.keys[Kit::KeyDown] = dy > DEAD_BAND;
    controls.keys[Kit::KeyUp] = dy < -DEAD_BAND;
}

void ShipPilot::fly(const Game& game, Controls& controls) {
    controls.releaseKeys();
    controls.leftButton = false;
    controls.rightButton = false;
    const PlayerShip& ship = *game.ship;
    if (ship.dead) return;
    const float x = shipCentreX(ship);
    const float y = shipCentreY(ship);
    look(game, x, y);
    const Sighting* target = chooseTarget();
    if (target != nullptr) {
        aim(*target, ship.gunLevel, controls);
        controls.leftButton = target->distance < SHOT_RANGE;
        controls.rightButton = bombWanted(ship);
    }
    thrust(ship, flightDirection(game, target, ship), controls);
}
