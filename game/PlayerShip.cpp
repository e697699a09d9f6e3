// The ship's controls, flight, guns and drawing.
#include "game/PlayerShip.h"

#include "audio/SoundManager.h"
#include "base/PlayerInput.h"
#include "game/Angle.h"
#include "game/Bullet.h"
#include "game/Explosion.h"
#include "game/FadeText.h"
#include "game/Game.h"
#include "render/Viewport.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr float startX = 400.0f;
constexpr float startY = 500.0f;
constexpr float facingUp = 90.0f;
// Thrust and friction both act in a tick, so holding a key gains 0.06 a tick. Friction also comes
// off after the clamp, so the ship really moves at no more than 5 - 0.04 = 4.96 pixels a tick on
// each axis.
constexpr float thrust = 0.1f;
constexpr float maxSpeed = 5.0f;
constexpr float friction = 0.04f;
constexpr int fireInterval = 15;
constexpr float muzzleDistance = 20.0f;
constexpr std::size_t shotLimit = 50; // children the ship holds before trimming
constexpr int shotsTrimmed = 10;
constexpr int flameTop = 49;
constexpr int flameBottom = 20;
constexpr int coastingFlame = 10;     // frame 1 while the ship still slides
constexpr float flamePivotY = -26.0f; // the flame turns about the ship's centre
constexpr int flameOffsetX = 16;
constexpr int flameOffsetY = 43;
constexpr int shieldSize = 64;
constexpr float shieldAlpha = 0.5f;
constexpr int bonusLabelMode = 1;

// Frames 1 to 4 of the flame on the ship's sheet, right of the ship.
constexpr int flameRects[4][2] = {{77, 21}, {55, 21}, {77, 0}, {55, 0}};
constexpr int flameWidth = 17;
constexpr int flameHeight = 19;

// Bonus types, and the label each one shows when collected.
enum BonusType { gunPowerUp, shieldBonus, bombBonus, extraLife, fiveHundredPoints, bonusTypes };
// In the order of BonusType, because applyBonus uses the type as the index.
constexpr const char* bonusLabels[bonusTypes] = {"gun power up", "shield", "bomb!", "extra life",
                                                 "500 points"};
constexpr int bonusPoints = 500;

// Stops at 0 instead of crossing it: 0.03 becomes 0, not -0.01. The ship therefore comes to a true
// rest, which the exact comparison with 0 in animateFlame relies on.
float withFriction(float velocity) {
    if (velocity > 0.0f) return std::max(velocity - friction, 0.0f);
    if (velocity < 0.0f) return std::min(velocity + friction, 0.0f);
    return velocity;
}

// Which way the keys push: +1, -1 or 0 when both or neither are held.
float push(bool negative, bool positive) {
    return static_cast<float>(int{positive} - int{negative});
}

// Null while the ship has no parent or the parent is not a Game; callers must check.
Game* gameOf(const SceneNode& ship) {
    return dynamic_cast<Game*>(ship.find(".."));
}

} // namespace

PlayerShip::PlayerShip() {
    name = "playership";
    body.load("data\\gfx\\player.tga");
    body.setSourceRect(0, 0, SHIP_WIDTH, SHIP_HEIGHT);
    if (body.graphic != nullptr) body.graphic->setSmoothing(true);
    for (int i = 0; i < 4; ++i) {
        // The copy brings the sheet the body has loaded, so the body must be loaded first; only
        // the source rectangle then differs per frame.
        body.copyTo(flame[i]);
        flame[i].setSourceRect(flameRects[i][0], flameRects[i][1], flameWidth, flameHeight);
    }
    shieldSprite.load("data\\gfx\\program1.tga");
    shieldSprite.setSourceRect(0, 0, shieldSize, shieldSize);
    shieldSprite.alpha = shieldAlpha;
    // The target holds the addresses of this ship's own coordinates, so the ship must not move in
    // memory, and the destructor clears the target if it still points here.
    followTarget = FollowTarget{&x, &y, body.srcWidth, body.srcHeight};
    reset();
}

// The ship made its bullets and explosions with new; they go with it.
PlayerShip::~PlayerShip() {
    for (SceneNode* child : children)
        delete child;
    if (followTarget.x == &x) followTarget = FollowTarget{};
}

// A new life: gun level, shield and bomb go back to their starting state. Between waves the game
// calls only resetPosition, so a surviving ship keeps what it has collected.
void PlayerShip::reset() {
    angle = facingUp;
    resetPosition();
    flameCounter = 0;
    flameStep = 0;
    fireCooldown = 0;
    gunLevel = 0;
    hasBomb = true;
    shielded = false;
    shieldAngle = 0;
    dead = false;
}

void PlayerShip::resetPosition() {
    x = startX;
    y = startY;
    velocityX = 0.0f;
    velocityY = 0.0f;
}

bool PlayerShip::update() {
    // The camera keeps the ship's centre in the middle of the screen, so the aim starts there.
    const int dx = PlayerInput::aimX() - SCREEN_WIDTH / 2;
    // Screen y grows downward while angles count upward, hence the swapped subtraction. Aiming
    // exactly at the centre gives no direction, so the last angle stays.
    const int dy = SCREEN_HEIGHT / 2 - PlayerInput::aimY();
    if (dx != 0 || dy != 0) angle = angleOf(static_cast<float>(dx), static_cast<float>(dy));

    // A dead ship still turns, drifts and slows down, but takes no thrust and fires nothing. Its
    // update must go on returning true, since the game brings the same node back with reset.
    const bool alive = !dead;
    const bool up = alive && PlayerInput::held(PlayerInput::Up);
    const bool down = alive && PlayerInput::held(PlayerInput::Down);
    const bool left = alive && PlayerInput::held(PlayerInput::Left);
    const bool right = alive && PlayerInput::held(PlayerInput::Right);
    steer(up, down, left, right);
    animateFlame(up || down || left || right);
    velocityX = withFriction(velocityX);
    velocityY = withFriction(velocityY);

    x += velocityX;
    y += velocityY;
    // Counted down before the test below, so a shot that sets 15 allows the next one exactly 15
    // ticks later.
    if (fireCooldown > 0) --fireCooldown;

    // The muzzle is worked out before the wrap, from the moved position.
    const float r = angle * DEGREES_TO_RADIANS;
    // Sine is subtracted because y grows downward. Facing up (90 degrees) puts the muzzle 2 pixels
    // left of the ship's centre and 10 + 20 = 30 above it.
    const float muzzleX = static_cast<float>(SHIP_WIDTH / 2) + x - 2.0f + std::cos(r) * muzzleDistance;
    const float muzzleY = static_cast<float>(SHIP_HEIGHT / 2) + y - 10.0f - std::sin(r) * muzzleDistance;
    if (PlayerInput::held(PlayerInput::Fire) && alive && fireCooldown == 0) fire(muzzleX, muzzleY);
    // The bomb neither waits for the gun's cooldown nor sets it, so both may fire in one tick.
    // Clearing hasBomb at once keeps a held button from throwing a second one.
    if (PlayerInput::held(PlayerInput::Bomb) && hasBomb && alive) {
        hasBomb = false;
        addShot(new Bullet(muzzleX, muzzleY, angle, Bullet::BOMB));
    }

    wrapPosition(&x, &y);
    shieldAngle = (shieldAngle + 1) % 360;
    return true;
}

// The first argument of push is the negative direction: left and up lower the velocity, right and
// down raise it.
void PlayerShip::steer(bool up, bool down, bool left, bool right) {
    velocityX = std::clamp(velocityX + push(left, right) * thrust, -maxSpeed, maxSpeed);
    velocityY = std::clamp(velocityY + push(up, down) * thrust, -maxSpeed, maxSpeed);
}

void PlayerShip::animateFlame(bool thrusting) {
    if (!thrusting) {
        flameStep = 0;
        flameCounter = velocityX != 0.0f || velocityY != 0.0f ? coastingFlame : 0;
        return;
    }
    // Climbs from wherever it was, then swings between 20 and 49.
    if (flameStep == 0) flameStep = 1;
    // The counter moves by exactly 1, so the equality tests cannot be jumped over. It must stay at
    // 49 or below: draw divides it by 10 to choose among four frames, and 50 would index past the
    // array. On the first climb, 20 is passed with step 1 and changes nothing.
    flameCounter += flameStep;
    if (flameCounter == flameTop) flameStep = -1;
    if (flameCounter == flameBottom && flameStep == -1) flameStep = 1;
}

void PlayerShip::fire(float muzzleX, float muzzleY) {
    switch (gunLevel) {
    case 0:
        addShot(new Bullet(muzzleX, muzzleY, angle, Bullet::NORMAL_SHOT));
        break;
    case 1:
        addShot(new Bullet(muzzleX, muzzleY, angle - 10.0f, Bullet::POWER_SHOT));
        addShot(new Bullet(muzzleX, muzzleY, angle + 10.0f, Bullet::POWER_SHOT));
        break;
    default:
        addShot(new Bullet(muzzleX, muzzleY, angle, Bullet::POWER_SHOT));
        addShot(new Bullet(muzzleX, muzzleY, angle + 30.0f, Bullet::POWER_SHOT));
        addShot(new Bullet(muzzleX, muzzleY, angle - 30.0f, Bullet::POWER_SHOT));
        break;
    }
    // Set once per volley, so a higher gun level adds shots without slowing the gun.
    fireCooldown = fireInterval;
}

void PlayerShip::addShot(Bullet* shot) {
    // Checked before each single shot, also within a volley. At 50 children, 10 leave from the
    // front of the list and the new shot makes 41.
    if (children.size() == shotLimit)
        for (int i = 0; i < shotsTrimmed; ++i)
            removeChild(children.front(), true);
    addChild(shot);
}

void PlayerShip::draw() {
    if (dead) return;
    const int atX = static_cast<int>(x);
    const int atY = static_cast<int>(y);
    body.angle = angle - 90.0f; // the picture points up
    drawInWorldShadowed(body, atX, atY);
    const int frame = flameCounter / 10;
    // Counters 0 to 9 show no flame, 10 to 19 the first picture, 40 to 49 the fourth; 37 gives
    // frame 3, stored at index 2.
    if (frame >= 1) {
        Sprite& picture = flame[frame - 1];
        picture.angle = angle - 90.0f;
        picture.pivotX = 0.0f;
        picture.pivotY = flamePivotY;
        drawInWorldShadowed(picture, atX + flameOffsetX, atY + flameOffsetY);
    }
    drawInWorld(body, atX, atY); // once more, over the flame
    if (shielded) {
        shieldSprite.angle = static_cast<float>(shieldAngle);
        const float centre = static_cast<float>(shieldSize / 2);
        drawInWorld(shieldSprite, static_cast<int>(x + static_cast<float>(SHIP_WIDTH / 2) - centre),
                    static_cast<int>(y + static_cast<float>(SHIP_HEIGHT / 2) - centre));
    }
}

// A shield absorbs one hit and is used up, with no life lost.
void PlayerShip::hit() {
    if (shielded) {
        SoundManager::playSound("hitbug.ogg");
        shielded = false;
        return;
    }
    dead = true;
    // The explosion hangs under the ship, where Game::update looks for it: the new life or the end
    // of the game waits until it is gone. The life itself is taken at once, so the count is
    // already right by then.
    addChild(new Explosion(x, y, 0.0f, 1.0f, 1.0f));
    if (Game* game = gameOf(*this); game != nullptr) game->loseLife();
}

void PlayerShip::applyBonus(int type) {
    // Keeps the label lookup below inside its array. Shield and bomb do not add up: collecting one
    // while already holding it only plays the sound and shows the label.
    if (type < 0 || type >= bonusTypes) return;
    SoundManager::playSound("bonus.ogg");
    Game* game = gameOf(*this);
    if (type == gunPowerUp) gunLevel = std::min(gunLevel + 1, MAX_GUN_LEVEL);
    if (type == shieldBonus) shielded = true;
    if (type == bombBonus) hasBomb = true;
    if (type == extraLife && game != nullptr) game->lives += 1;
    if (type == fiveHundredPoints && game != nullptr) game->score += bonusPoints;
    // The label goes to the parent, because a child of the ship would count towards the shot limit
    // and could be trimmed with the bullets.
    if (SceneNode* parent = find(".."); parent != nullptr)
        parent->addChild(new FadeText(bonusLabels[type], bonusLabelMode));
}
