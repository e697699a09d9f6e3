// What a player knows of the enemies by looking at them: how close each may come before it
// touches the ship, which eater has grown dangerous, where shots can hit it and where it is
// heading next.
#pragma once

#include "tools/autopilot/TorusGeometry.h"

class Enemy;
class PlayerShip;

bool isGrownEater(const Enemy& enemy);
// Distance from the ship's centre at which the enemy's centre touches it.
float enemyReach(const Enemy& enemy);
// How much a threat counts: a grown eater outweighs a whole swarm.
float threatWeight(const Enemy& enemy);
// The middle of the part of the enemy's box that shots can hit, in world pixels.
float hittableMiddleX(const Enemy& enemy);
float hittableMiddleY(const Enemy& enemy);
// Where the enemy is expected to move in the next tick.
Offset expectedVelocity(const Enemy& enemy, const PlayerShip& ship);
