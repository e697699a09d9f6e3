// One projectile of the player's ship: the normal shot, the power shot, or the bomb that flies
// slowly, hurts nothing on its way and goes off in a large blast. A child of the ship.
#pragma once

#include "render/Sprite.h"
#include "scene/SceneNode.h"

class Bullet : public SceneNode {
  public:
    static constexpr int NORMAL_SHOT = 0;
    static constexpr int BOMB = 1;
    static constexpr int POWER_SHOT = 2;
    static constexpr float BLAST_RADIUS = 280.0f;

    Bullet(float atX, float atY, float heading, int bulletKind);
    bool update() override;
    void draw() override;

    // Hits the first enemy of the game whose box the bullet touches; true when one was hit.
    bool hitEnemies();
    // Destroys every enemy whose top-left corner lies within radius of the bullet's.
    void blast(float radius);

    float x;
    float y;
    float angle;
    float speed;
    int kind;
    Sprite* picture; // shared by every bullet of the kind; owned by the texture cache
    int lifetime;
};
