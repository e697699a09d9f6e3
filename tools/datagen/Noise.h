// The generator's own random numbers and tileable noise: fixed seeds, the same on every machine.
#pragma once

#include <cstdint>

class Rng {
  public:
    explicit Rng(uint32_t seed) : state(seed * 2654435761u + 0x9e3779b9u) {}
    uint32_t next();
    // Uniform in [0, 1).
    double unit() { return (next() >> 8) * (1.0 / 16777216.0); }
    double range(double low, double high) { return low + (high - low) * unit(); }
    int below(int n) { return static_cast<int>(next() % static_cast<uint32_t>(n)); }

  private:
    uint32_t state;
};

// Gradient noise on a lattice that repeats every `period` cells, so a picture of whole periods tiles.
class TileNoise {
  public:
    explicit TileNoise(uint32_t seed) : seed(seed) {}
    // x and y in cells; the result is in [0, 1], around 0.5.
    double at(double x, double y, int period) const;
    // Octaves of doubling frequency; u and v in [0, 1) cover one tile.
    double fractal(double u, double v, int basePeriod, int octaves, double gain = 0.5) const;

  private:
    double lattice(int x, int y, int period, int octave) const;
    uint32_t seed;
};
