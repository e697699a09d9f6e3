// The autopilot at the ship's controls: it aims at the nearest enemy (leading it a little),
// fires while one is in range, throws the bomb into a crowd or at a grown eater, keeps away from
// the nearest threats, the grown eater above all, and flies over bonuses near it.
#pragma once

#include "tools/autopilot/Controls.h"
#include "tools/autopilot/TorusGeometry.h"

#include <vector>

class Game;
class Enemy;
class PlayerShip;

class ShipPilot {
  public:
    void fly(const Game& game, Controls& controls);
    // Forget the enemy chased (a new game).
    void forget() { target = {}; }

  private:
    struct Sighting {
        const Enemy* enemy;
        Offset offset;   // from the ship's centre to where shots hit the enemy, across the seams
        Offset velocity; // where it is expected to go this tick
        float distance;
        float reach; // how close it may come before it touches the ship
    };
    // The enemy chased, known again by its kind and where it was last tick.
    struct Target {
        bool known = false;
        int kind = 0;
        float x = 0.0f;
        float y = 0.0f;
    };
    // How far an enemy is from touching the ship.
    static float gap(const Sighting& s) { return s.distance - s.reach; }

    void look(const Game& game, const PlayerShip& ship);
    const Sighting* chooseTarget();
    void aim(const Sighting& target, int gunLevel, Controls& controls) const;
    bool bombWanted(const PlayerShip& ship) const;
    Offset flightDirection(const Game& game, const Sighting* chased, const PlayerShip& ship) const;

    std::vector<Sighting> sightings;
    Target target;
};
