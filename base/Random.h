// The program's one random generator: integers 0..32767, the same sequence for a seed on every
// platform, so a game can be replayed exactly.
#pragma once

#include <cstdint>

void seedRandom(uint32_t seed);
int randomNext();
