// How the autopilot flies and fights. Every figure here is a judgement of a player, tuned by
// watching the runner play, not a rule of the game.
#include "tools/autopilot/ShipPilot.h"

#include "game/Bonus.h"
#include "game/Enemy.h"
#include "game/Game.h"
#include "game/PlayerShip.h"
#include "tools/autopilot/EnemyReading.h"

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
constexpr float TARGET_JUMP = 60.0f;   // no enemy moves farther than this in one tick
constexpr float TARGET_LOYALTY = 1.3f; // another enemy must be this much nearer to be chased
constexpr float TARGET_SLACK = 100.0f;
constexpr float BOMB_FLIGHT = 120.0f;  // the bomb goes off this far ahead of the muzzle
constexpr float BLAST_RADIUS = 260.0f; // a little inside the real 280, to be sure
constexpr int CROWD = 5;
constexpr float EATER_ALARM = 420.0f;
constexpr float CLOSE_CALL = 90.0f;
constexpr int CLOSE_CALL_CROWD = 3;
constexpr float CAUTION = 260.0f;       // threats nearer than this (past their reach) push the ship away
constexpr float EATER_CAUTION = 200.0f; // and a grown eater from this much farther
constexpr float BONUS_RANGE = 450.0f;
constexpr float BONUS_PULL = 1.2f;
constexpr float BONUS_MIDDLE = 32.0f;
// Farther than this, the ship goes to meet its target: near enough to wake the kinds that wait
// for the ship to come within 500 pixels.
constexpr float SEEK_RANGE = 450.0f;
constexpr float SEEK_PULL = 0.6f;
constexpr float HALF_WORLD_MARGIN = 100.0f;
constexpr float CRUISE = 4.6f; // the speed the ship aims for on each axis it flies
constexpr float DEAD_BAND = 0.25f;
constexpr float MIN_PUSH = 0.05f;

float shipCentreX(const PlayerShip& ship) {
    return ship.x + SHIP_WIDTH / 2.0f;
}
float shipCentreY(const PlayerShip& ship) {
    return ship.y + SHIP_HEIGHT / 2.0f;
}

Offset unit(Offset v) {
    const float length = v.length();
    if (length <= 0.0f) return {};
    return {v.x / length, v.y / length};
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

// The arrow keys that bring the ship's velocity towards the wanted one, axis by axis.
void thrust(const PlayerShip& ship, Offset direction, Controls& controls) {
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

} // namespace

void ShipPilot::look(const Game& game, const PlayerShip& ship) {
    sightings.clear();
    const float shipX = shipCentreX(ship);
    const float shipY = shipCentreY(ship);
    for (const SceneNode* child : game.children) {
        if (child->name != "enemy") continue;
        const auto* enemy = dynamic_cast<const Enemy*>(child);
        if (enemy == nullptr || enemy->dead) continue;
        const Offset offset = torusOffset(shipX, shipY, hittableMiddleX(*enemy), hittableMiddleY(*enemy));
        sightings.push_back(
            {enemy, offset, expectedVelocity(*enemy, ship), offset.length(), enemyReach(*enemy)});
    }
}

// The nearest enemy, but the one already chased stays the target until another is clearly
// nearer: shy enemies back away from whichever the ship faces, and a ship that turns to the next
// nearest each time never catches any of them. The chased one is known again by its kind and
// its place, where it has got to since the last tick.
const ShipPilot::Sighting* ShipPilot::chooseTarget() {
    const Sighting* best = nullptr;
    const Sighting* chased = nullptr;
    float chasedMiss = TARGET_JUMP;
    for (const Sighting& s : sightings) {
        if (best == nullptr || gap(s) < gap(*best)) best = &s;
        if (!target.known || s.enemy->kind != target.kind) continue;
        const float miss = torusOffset(target.x, target.y, s.enemy->x, s.enemy->y).length();
        if (miss < chasedMiss) {
            chased = &s;
            chasedMiss = miss;
        }
    }
    if (chased != nullptr && best != nullptr && gap(*chased) <= gap(*best) * TARGET_LOYALTY + TARGET_SLACK)
        best = chased;
    target = best != nullptr ? Target{true, best->enemy->kind, best->enemy->x, best->enemy->y} : Target{};
    return best;
}

void ShipPilot::aim(const Sighting& chased, int gunLevel, Controls& controls) const {
    const float lead = std::min(chased.distance / SHOT_SPEED, LARGEST_LEAD);
    Offset point{chased.offset.x + chased.velocity.x * lead, chased.offset.y + chased.velocity.y * lead};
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
        const bool caught = Offset{s.offset.x - blast.x, s.offset.y - blast.y}.length() <= BLAST_RADIUS;
        if (caught) ++inBlast;
        if (gap(s) < CLOSE_CALL) ++closeCalls;
        if (caught && isGrownEater(*s.enemy) && s.distance < EATER_ALARM) return true;
    }
    return inBlast >= CROWD || closeCalls >= CLOSE_CALL_CROWD;
}

Offset ShipPilot::flightDirection(const Game& game, const Sighting* chased, const PlayerShip& ship) const {
    Offset push;
    for (const Sighting& s : sightings) {
        const float range = s.reach + CAUTION + (isGrownEater(*s.enemy) ? EATER_CAUTION : 0.0f);
        if (s.distance >= range || s.distance <= 0.0f) continue;
        const float urgency = (range - s.distance) / range * threatWeight(*s.enemy);
        push.x -= s.offset.x / s.distance * urgency;
        push.y -= s.offset.y / s.distance * urgency;
    }
    bool bonusNear = false;
    Offset toBonus;
    for (const SceneNode* child : game.children) {
        const auto* bonus = child->name == "bonus" ? dynamic_cast<const Bonus*>(child) : nullptr;
        if (bonus == nullptr) continue;
        const Offset offset = torusOffset(shipCentreX(ship), shipCentreY(ship), bonus->x + BONUS_MIDDLE,
                                          bonus->y + BONUS_MIDDLE);
        if (offset.length() < BONUS_RANGE && (!bonusNear || offset.length() < toBonus.length())) {
            bonusNear = true;
            toBonus = offset;
        }
    }
    Offset pull;
    if (bonusNear) {
        const Offset way = unit(toBonus);
        pull = {way.x * BONUS_PULL, way.y * BONUS_PULL};
    } else if (chased != nullptr && chased->distance > SEEK_RANGE) {
        const Offset way = unit(keepGoing(chased->offset, ship));
        pull = {way.x * SEEK_PULL, way.y * SEEK_PULL};
    }
    return {push.x + pull.x, push.y + pull.y};
}

void ShipPilot::fly(const Game& game, Controls& controls) {
    controls.releaseKeys();
    controls.leftButton = false;
    controls.rightButton = false;
    const PlayerShip& ship = *game.ship;
    if (ship.dead) return;
    look(game, ship);
    const Sighting* chased = chooseTarget();
    if (chased != nullptr) {
        aim(*chased, ship.gunLevel, controls);
        controls.leftButton = chased->distance < SHOT_RANGE;
        controls.rightButton = bombWanted(ship);
    }
    thrust(ship, flightDirection(game, chased, ship), controls);
}
