// The autopilot at the ship's controls: it aims at the nearest enemy (leading it a little),
// fires while one is in range, throws the bomb into a crowd or at a grown eater, keeps away from
// the nearest threats, the grown eater above all, and flies over bonuses near it.
#pragma once

#include "tools/autopilot/Controls.h"
#include "tools/autopilot/TorusGeometry.h"

#include <unordered_map>
#include <vector>

class Game;
class Enemy;
class PlayerShip;

class ShipPilot {
  public:
    void fly(const Game& game, Controls& controls);
    // Forget what was seen of the last wave's enemies (a new game or a long pause).
    void forget() {
        lastSeen.clear();
        currentTarget = nullptr;
    }

  private:
    struct Sighting {
        const Enemy* enemy;
        Offset offset;   // from the ship's centre to the enemy's centre, across the seams
        Offset velocity; // as seen since the last tick
        float distance;
        float reach; // how close it may come before it touches the ship
    };
    struct Position {
        float x;
        float y;
    };

    void look(const Game& game, float shipX, float shipY);
    const Sighting* chooseTarget();
    // How far an enemy is from touching the ship.
    static float gap(const Sighting& s) { return s.distance - s.reach; }
    void aim(const Sighting& target, int gunLevel, Controls& controls) const;
    bool bombWanted(const PlayerShip& ship) const;
    Offset flightDirection(const Game& game, const Sighting* target, const PlayerShip& ship) const;
    void thrust(const PlayerShip& ship, Offset direction, Controls& controls) const;

    std::vector<Sighting> sightings;
    std::unordered_map<const Enemy*, Position> lastSeen;
    const Enemy* currentTarget = nullptr;
};
