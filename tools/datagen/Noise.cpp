// A small xorshift generator and periodic value noise for seamless tiles.
#include "Noise.h"

#include <algorithm>
#include <cmath>

// Supplies repeatable random numbers and noise that tiles. Each draw advances the generator's
// single state word, so results depend on the order of calls. The noise has no such state: lattice
// hashes the seed with wrapped cell coordinates, at blends gradients turned by those hashes, and
// fractal sums several scales of at.
uint32_t Rng::next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

double TileNoise::lattice(int x, int y, int period, int octave) const {
    // The second remainder lifts negative cells: with period 3, -1 becomes -1, then 2, the cell at
    // the far edge.
    x = ((x % period) + period) % period;
    y = ((y % period) + period) % period;
    uint32_t hash = seed ^ (static_cast<uint32_t>(x) * 73856093u) ^ (static_cast<uint32_t>(y) * 19349663u) ^
                    (static_cast<uint32_t>(octave) * 83492791u);
    hash ^= hash >> 16;
    hash *= 0x7feb352du;
    hash ^= hash >> 15;
    hash *= 0x846ca68bu;
    hash ^= hash >> 16;
    return (hash & 0xffffff) / 16777215.0;
}

double TileNoise::at(double x, double y, int period) const {
    // Gradient noise: smooth blobs without the square grid that plain value noise shows.
    const double fx = std::floor(x);
    const double fy = std::floor(y);
    const int ix = static_cast<int>(fx);
    const int iy = static_cast<int>(fy);
    // This curve is flat at 0 and 1, so neighbouring cells join without a crease.
    auto smooth = [](double t) { return t * t * t * (t * (t * 6 - 15) + 10); };
    auto corner = [&](int cx, int cy) {
        const double angle = lattice(ix + cx, iy + cy, period, period) * 6.283185307179586;
        return std::cos(angle) * (x - fx - cx) + std::sin(angle) * (y - fy - cy);
    };
    const double tx = smooth(x - fx);
    const double ty = smooth(y - fy);
    const double a = corner(0, 0), b = corner(1, 0), c = corner(0, 1), d = corner(1, 1);
    const double value = (a + (b - a) * tx) * (1 - ty) + (c + (d - c) * tx) * ty;
    return std::clamp(0.5 + value, 0.0, 1.0);
}

double TileNoise::fractal(double u, double v, int basePeriod, int octaves, double gain) const {
    double sum = 0;
    double weight = 1;
    double total = 0;
    int period = basePeriod;
    for (int i = 0; i < octaves; ++i) {
        sum += weight * at(u * period, v * period, period);
        total += weight;
        weight *= gain;
        // Period and coordinates double together, so each octave still repeats over one tile.
        period *= 2;
    }
    // Dividing by the summed weights keeps the result in [0, 1]; octaves must be at least 1.
    return sum / total;
}
