// The ship the player flies: aims at the crosshair, thrusts, slides to a stop, wraps around the
// world, fires by gun level, throws its one bomb, and carries a shield when it has one. The
// camera follows it; its bullets, bomb and death explosion are its children.
#pragma once

#include "render/Sprite.h"
#include "scene/SceneNode.h"

class Bullet;

// The ship's box in every collision test, whatever the picture file holds.
constexpr int SHIP_WIDTH = 47;
constexpr int SHIP_HEIGHT = 54;

class PlayerShip : public SceneNode {
  public:
    static constexpr int MAX_GUN_LEVEL = 2;

    PlayerShip();
    ~PlayerShip() override;
    bool update() override;
    void draw() override;

    // A new life: facing up at the start point, gun level 0, no shield, one bomb.
    void reset();
    // Back to the start point, at rest (every wave start).
    void resetPosition();
    // An enemy touched the ship: the shield takes it, else the ship is destroyed.
    void hit();
    // Adopts a bullet; when the ship already holds 50 children the 10 oldest go first.
    void addShot(Bullet* shot);
    // The effect of a collected bonus of the given type, with its sound and label.
    void applyBonus(int type);

    float angle = 90.0f;
    float x = 0.0f;
    float y = 0.0f;
    Sprite body;
    Sprite flame[4];
    Sprite shieldSprite;
    int flameCounter = 0;
    int flameStep = 0;
    float velocityX = 0.0f;
    float velocityY = 0.0f;
    int fireCooldown = 0;
    int gunLevel = 0;
    bool hasBomb = true;
    bool shielded = false;
    int shieldAngle = 0;
    bool dead = false;

  private:
    void steer(bool up, bool down, bool left, bool right);
    void animateFlame(bool thrusting);
    void fire(float muzzleX, float muzzleY);
};
