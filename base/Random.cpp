// A 32-bit linear congruential generator; the high bits are the better ones, so the draw is
// taken from bits 16..30.
#include "base/Random.h"

namespace {
uint32_t state = 1;
}

void seedRandom(uint32_t seed) {
    state = seed;
}

int randomNext() {
    state = state * 1103515245u + 12345u;
    return static_cast<int>((state >> 16) & 0x7fffu);
}
