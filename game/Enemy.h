// One of the creatures the player hunts. Nine kinds chase the ship's nearest wrap-around image in
// their own ways; the eater hunts the others, grows with every meal and finally turns on the ship.
#pragma once

#include "base/DataSet.h"
#include "gui/AnimatedPicture.h"
#include "render/Sprite.h"
#include "scene/SceneNode.h"

#include <cstddef>
#include <cstdint>

constexpr int EATER_KIND = 6;

class PlayerShip;

class Enemy : public SceneNode, public AnimatedPicture {
  public:
    static constexpr int FRAME_SIZE = DataSet::ENEMY_FRAMES.width;
    static constexpr int ANIMATION_STEPS = 2 * DataSet::ENEMY_FRAMES.count; // two ticks a frame

    Enemy(int enemyKind, float atX, float atY);
    bool update() override;
    void draw() override;

    // A bullet touched the enemy: 10 points, then a split, a shrink or the end.
    void hit();
    // Marks the enemy dead and leaves an explosion in its colour; the bomb scores the kill.
    void kill(bool score);
    // The animation step on its own, for the tutorial box that shows an enemy as a picture.
    void animate() override;
    void drawFrameAt(int screenX, int screenY) const override;
    int frameWidth() const override { return frames[0].srcWidth; }
    // The 64 x 64 frame scaled by size about its centre.
    Bounds box() const;
    // The nearest living non-eater among the enemies beside it: the eater's prey.
    Enemy* nearestPrey() const;

    float x;
    float y;
    int animCounter = 0;
    float speed;
    bool dead = false;
    int kind;
    float size = 1.0f;
    float explosionRed;
    float explosionGreen;
    float explosionBlue;
    int counter = 0;
    // After the fields every tick reads, which then share a cache line or two.
    Sprite frames[DataSet::ENEMY_FRAMES.count];

  private:
    friend class PreyGrid;
    std::size_t preySlot = SIZE_MAX; // where the prey grid holds it

    struct Vector {
        float x;
        float y;
    };
    Vector nearestShipImage(const PlayerShip& ship) const;
    Vector towards(Vector target, float pace) const;
    Vector shyOf(const PlayerShip& ship, Vector velocity) const;
    Vector eat(Vector velocity, Vector shipImage);
    bool touches(const PlayerShip& ship) const;
    void split();
    void leaveBonus();
};
