// The blast, in light greys for tinting: a white-hot core that blooms into a billowing cloud and a
// shock ring, the cloud thinning into wisps as it spreads. Soft shapes only, with nothing a pixel
// wide, so the bomb's seven-fold zoom without smoothing shows broad blocks of light, not noise.
#include "Art.h"
#include "Draw.h"
#include "Noise.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace {

// The frames are square.
constexpr int FRAME = DataSet::EXPLOSION_FRAMES.width;
constexpr int FRAMES = DataSet::EXPLOSION_FRAMES.count;
constexpr double CENTRE = FRAME / 2.0;
// Nothing reaches the frame's edge, so the zoomed frame shows no square.
constexpr double FADE_FROM = 32, FADE_TO = 38;
constexpr int NOISE_PERIOD = 64;

// Each frame holds this share of the first frame's light (alpha times grey): the cloud never
// gains light as it grows, and is a faint haze by the end.
double energyShare(double t) {
    return 1 - 0.3 * t - 0.7 * std::pow(t, 3);
}

struct Blast {
    TileNoise billows{77}, tears{78};

    // The cloud's light at a pixel in frame t (0 to 1) before the frame's overall strength.
    Rgba at(double x, double y, double t) const {
        const double dx = x - CENTRE, dy = y - CENTRE;
        const double d = std::hypot(dx, dy);
        const double front = 21 + 12 * std::pow(t, 0.7);
        // The billows are drawn in the cloud's own measure, so they swell with it.
        const double scale = 3.2 / front;
        const double n = 0.7 * billows.at(dx * scale + 17, dy * scale + 29, NOISE_PERIOD) +
                         0.3 * billows.at(dx * scale * 2.3 + 3, dy * scale * 2.3 + 41, NOISE_PERIOD);
        const double edge = front * (0.75 + 0.5 * n);
        double density = 1 - smoothstep(0.45 * edge, edge, d);
        // The middle burns out and holes tear open as it spreads.
        density *= 1 - 0.75 * t * (1 - smoothstep(0, 0.8 * front, d));
        const double tear = tears.at(dx * scale * 1.6 + 5, dy * scale * 1.6 + 11, NOISE_PERIOD);
        density *= smoothstep(0.75 * t - 0.2, 0.75 * t + 0.1, tear);
        // A flat-topped glow: a solid white-hot ball, not a point.
        const double heat = std::exp(-std::pow(d / (16 + 8 * t), 4)) * std::pow(1 - t, 1.5);
        // The shock ring runs out ahead of the cloud in the first third.
        const double ringRadius = 12 + 70 * t;
        const double ring =
            t < 0.35 ? 0.55 * (1 - t / 0.35) * std::exp(-std::pow((d - ringRadius) / 2.2, 2)) : 0;
        const double alpha =
            std::max({density * (0.5 + 0.5 * n), heat, ring}) * (1 - smoothstep(FADE_FROM, FADE_TO, d));
        const double grey = 0.78 + 0.22 * std::max(heat, 1 - t);
        return Rgba{{grey, grey, grey}, alpha};
    }
};

// One frame's light before its overall strength, pixel by pixel.
std::vector<Rgba> frameLight(const Blast& blast, double t) {
    std::vector<Rgba> light;
    for (int y = 0; y < FRAME; ++y)
        for (int x = 0; x < FRAME; ++x)
            light.push_back(blast.at(x + 0.5, y + 0.5, t));
    return light;
}

double energyOf(const std::vector<Rgba>& light, double strength) {
    double sum = 0;
    for (const Rgba& c : light)
        sum += std::min(1.0, c.alpha * strength) * c.colour.r;
    return sum;
}

// The strength that gives a frame its share of the first frame's light (searched by halving,
// since full pixels stop adding light).
double strengthFor(const std::vector<Rgba>& light, double wanted) {
    double low = 0, high = 4;
    for (int step = 0; step < 30; ++step) {
        const double middle = (low + high) / 2;
        (energyOf(light, middle) < wanted ? low : high) = middle;
    }
    return low;
}

} // namespace

Picture explosionSheet() {
    const Blast blast;
    const double firstEnergy = energyOf(frameLight(blast, 0), 1);
    Canvas sheet = buildSheet(DataSet::EXPLOSION_FRAMES, [&](Canvas& frame, int i) {
        // The blast runs from its first frame to its last, both included.
        const double t = i / (FRAMES - 1.0);
        const std::vector<Rgba> light = frameLight(blast, t);
        const double strength = i == 0 ? 1 : strengthFor(light, firstEnergy * energyShare(t));
        shadePixels(frame, [&](int x, int y) {
            const Rgba& c = light[static_cast<std::size_t>(y) * FRAME + x];
            return Rgba{c.colour, c.alpha * strength};
        });
    });
    return toPicture(sheet);
}
