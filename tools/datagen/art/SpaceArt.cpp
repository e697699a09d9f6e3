// Deep space: four seamless star fields with nebulae, the drifting fog and the menu's backdrop.
#include "Art.h"
#include "Draw.h"
#include "Noise.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

// The world's 3072 x 2048 pixels hold whole backgrounds, so the world wraps without a seam.
constexpr int BACKGROUND_TILE = 1024;
constexpr int FOG_TILE = 512;

struct Palette {
    Rgb deep, cloudA, cloudB;
    uint32_t seed;
};

const Palette PALETTES[4] = {
    {{0.015, 0.01, 0.06}, {0.22, 0.12, 0.62}, {0.05, 0.3, 0.7}, 11},
    {{0.03, 0.0, 0.06}, {0.45, 0.08, 0.5}, {0.75, 0.25, 0.45}, 23},
    {{0.0, 0.02, 0.05}, {0.03, 0.38, 0.5}, {0.28, 0.1, 0.6}, 37},
    {{0.02, 0.0, 0.05}, {0.25, 0.06, 0.45}, {0.6, 0.2, 0.15}, 51},
};

// Each pixel's colour from a function of (u, v) in [0, 1); fully opaque.
template <typename Shade> void fillPixels(Canvas& canvas, Shade shade) {
    shadePixels(canvas, [&](int x, int y) {
        return Rgba{shade(static_cast<double>(x) / canvas.width(), static_cast<double>(y) / canvas.height()),
                    1.0};
    });
}

// Ridges of the noise: thin bright filaments where it crosses its middle.
double ridge(double n) {
    return 1.0 - std::abs(2.0 * n - 1.0);
}

Rgb nebulaColour(const Palette& p, const TileNoise& shape, const TileNoise& hue, double u, double v,
                 int period) {
    // The clouds are pushed around by a second noise, which curls them into swirls.
    const double warpU = shape.fractal(u + 0.31, v + 0.17, period, 3) - 0.5;
    const double warpV = shape.fractal(u + 0.73, v + 0.59, period, 3) - 0.5;
    const double wu = u + 0.18 * warpU, wv = v + 0.18 * warpV;
    const double density = shape.fractal(wu, wv, period, 6, 0.55);
    const double cloud = smoothstep(0.42, 0.75, density);
    const double filament = std::pow(ridge(shape.fractal(wu + 0.5, wv + 0.5, period * 2, 5)), 3) * cloud;
    const double dust = smoothstep(0.55, 0.75, hue.fractal(wu + 0.2, wv + 0.8, period * 2, 4));
    const Rgb cloudColour = mix(p.cloudA, p.cloudB, smoothstep(0.35, 0.65, hue.fractal(u, v, period, 3)));
    Rgb colour = mix(p.deep, cloudColour, 0.55 * cloud * (1 - 0.6 * dust));
    colour = mix(colour, mix(cloudColour, {1.0, 0.9, 1.0}, 0.35), 0.3 * filament);
    return colour;
}

// Stars near an edge are drawn again past the opposite edge, so tiles meet without a seam.
void scatterStars(Canvas& canvas, Rng& rng, int count, bool wrap) {
    cairo_t* cr = canvas.cr();
    const int w = canvas.width(), h = canvas.height();
    for (int i = 0; i < count; ++i) {
        const double x = rng.range(0, w), y = rng.range(0, h);
        const double size = std::pow(rng.unit(), 6);
        const Rgb colour =
            mix({0.75, 0.8, 1.0}, rng.unit() < 0.5 ? Rgb{1, 0.85, 0.7} : Rgb{0.7, 0.9, 1}, rng.unit());
        // Faint and small beside the shots: only the rare big star gets thin rays.
        const double radius = 0.6 + 2.4 * size;
        const double bright = 0.25 + 0.45 * rng.unit();
        for (int dx = wrap ? -1 : 0; dx <= (wrap ? 1 : 0); ++dx)
            for (int dy = wrap ? -1 : 0; dy <= (wrap ? 1 : 0); ++dy) {
                const double sx = x + dx * w, sy = y + dy * h;
                glowDot(cr, sx, sy, radius, colour, bright);
                if (size > 0.45) {
                    setColour(cr, colour, 0.2 * bright);
                    line(cr, sx - radius * 2.2, sy, sx + radius * 2.2, sy, 0.5);
                    line(cr, sx, sy - radius * 2.2, sx, sy + radius * 2.2, 0.5);
                }
            }
    }
}

} // namespace

Picture spaceTile(int variant) {
    const Palette& p = PALETTES[variant];
    const TileNoise shape(p.seed), hue(p.seed + 100);
    Canvas canvas(BACKGROUND_TILE, BACKGROUND_TILE);
    fillPixels(canvas, [&](double u, double v) { return nebulaColour(p, shape, hue, u, v, 4); });
    Rng rng(p.seed);
    scatterStars(canvas, rng, 2400, true);
    return toPicture(canvas);
}

Picture fogTile() {
    const TileNoise shape(901), detail(902);
    Canvas canvas(FOG_TILE, FOG_TILE);
    // Many small wisps of much the same weight, so no single shape of the tile catches the eye
    // when it repeats.
    shadePixels(canvas, [&](int x, int y) {
        const double u = static_cast<double>(x) / FOG_TILE, v = static_cast<double>(y) / FOG_TILE;
        const double warpU = shape.fractal(u + 0.4, v + 0.1, 4, 3) - 0.5;
        const double warpV = shape.fractal(u + 0.8, v + 0.6, 4, 3) - 0.5;
        const double wu = u + 0.12 * warpU, wv = v + 0.12 * warpV;
        const double body = smoothstep(0.38, 0.62, shape.fractal(wu, wv, 6, 5, 0.5));
        const double grain = std::pow(ridge(detail.fractal(wu, wv, 8, 4)), 2);
        const double warm = grain * 0.1;
        return Rgba{{0.85 + warm, 0.88, 1.0 - warm}, body * (0.45 + 0.55 * grain) * 0.25};
    });
    return toPicture(canvas);
}

Picture menuBackground() {
    // Drawn 2.2 times larger about its centre: only x 140..503, y 105..377 reach the screen.
    const Palette& p = PALETTES[0];
    const TileNoise shape(404), hue(405);
    Canvas canvas(512, 384);
    fillPixels(canvas, [&](double u, double v) {
        const Rgb sky = nebulaColour(p, shape, hue, u, v * 0.75, 2);
        const double glow = std::exp(-std::pow((u - 0.62) * 3.2, 2) - std::pow((v - 0.38) * 3.5, 2));
        return mix(sky, {0.45, 0.2, 0.75}, 0.45 * glow);
    });
    Rng rng(406);
    scatterStars(canvas, rng, 160, false);
    cairo_t* cr = canvas.cr();
    // A ringed planet low on the right (clear of the buttons), lit from the upper left, its ring
    // passing behind it and in front.
    const double px = 455, py = 335, pr = 60;
    auto ring = [&](double from, double to) {
        cairo_save(cr);
        cairo_translate(cr, px, py);
        cairo_rotate(cr, -0.35);
        cairo_scale(cr, 1.0, 0.22);
        cairo_arc(cr, 0, 0, pr * 1.65, from, to);
        cairo_restore(cr);
        neonStroke(cr, {0.4, 0.8, 1.0}, 2.0, 0.8);
        cairo_new_path(cr);
    };
    ring(TAU / 2, TAU);
    shadedEllipse(cr, px, py, pr, pr, {0.35, 0.2, 0.7});
    cairo_save(cr);
    cairo_arc(cr, px, py, pr, 0, TAU);
    cairo_clip(cr);
    for (int band = 0; band < 5; ++band) {
        setColour(cr, band % 2 ? Rgb{0.6, 0.35, 0.9} : Rgb{0.15, 0.05, 0.35}, 0.25);
        line(cr, px - pr, py - 40 + band * 19 - 12, px + pr, py - 40 + band * 19 + 12, 7);
    }
    cairo_restore(cr);
    ring(0, TAU / 2);
    canvas.bloom(4, 0.5);
    return toPicture(canvas);
}
