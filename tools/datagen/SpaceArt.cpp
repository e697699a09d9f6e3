// Deep space: four seamless star fields with nebulae, the drifting fog and the menu's backdrop.
#include "Art.h"
#include "Draw.h"
#include "Noise.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

// Paints the star fields, the fog and the menu backdrop, and returns each as a picture. Noise is
// written straight into the canvas pixels first, and stars and shapes are then drawn over it with
// cairo; fillPixels overwrites the whole canvas, so it has to come before them. Direct pixel
// access sits between a surface flush and a mark-dirty call, which keep cairo in step with the
// bytes. The seeds are fixed.
constexpr int TILE = 512;

// deep shows where there is no cloud, and the hue noise picks a mix between cloudA and cloudB. The
// seed feeds both the noise and the stars.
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

// Eases from 0 at a to 1 at b and stays level outside them; a and b must differ. For example,
// (0.42, 0.8, 0.61) is halfway and gives 0.5.
double smoothstep(double a, double b, double x) {
    const double t = std::clamp((x - a) / (b - a), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// Writes each pixel's colour from a function of (u, v) in [0, 1); fully opaque.
template <typename Shade> void fillPixels(Canvas& canvas, Shade shade) {
    cairo_surface_flush(canvas.surface());
    uint8_t* data = cairo_image_surface_get_data(canvas.surface());
    const int stride = cairo_image_surface_get_stride(canvas.surface());
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x) {
            // Dividing by the full width leaves u just short of 1 in the last column, so the next
            // tile's first column carries on from it without a repeated one.
            const Rgb c =
                shade(static_cast<double>(x) / canvas.width(), static_cast<double>(y) / canvas.height());
            auto byte = [](double v) {
                return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
            };
            // The pixel is one native-order word with alpha on top: {1, 0.5, 0} becomes
            // 0xffff8000.
            const uint32_t pixel = 0xff000000u | byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
            std::copy_n(reinterpret_cast<const uint8_t*>(&pixel), 4,
                        data + static_cast<ptrdiff_t>(y) * stride + x * 4);
        }
    cairo_surface_mark_dirty(canvas.surface());
}

// Builds the colour from back to front: the deep tone, up to 55% cloud, then up to 35% of a paler
// wisp. It repeats over one tile because all three noise calls use whole periods.
Rgb nebulaColour(const Palette& p, const TileNoise& shape, const TileNoise& hue, double u, double v,
                 int period) {
    const double cloud = smoothstep(0.42, 0.8, shape.fractal(u, v, period, 6, 0.55));
    // Wisps reuse the shape noise at twice the frequency. The offset keeps them from lining up
    // with the clouds, and squaring thins them out.
    const double wisp = std::pow(smoothstep(0.5, 0.85, shape.fractal(u + 0.37, v + 0.61, period * 2, 5)), 2);
    const double tint = hue.fractal(u, v, period, 3);
    const Rgb cloudColour = mix(p.cloudA, p.cloudB, smoothstep(0.35, 0.65, tint));
    const Rgb base = mix(p.deep, cloudColour, 0.55 * cloud);
    return mix(base, mix(cloudColour, {0.9, 0.85, 1.0}, 0.3), 0.35 * wisp);
}

// Stars near an edge are drawn again past the opposite edge, so tiles meet without a seam.
void scatterStars(Canvas& canvas, Rng& rng, int count, bool wrap) {
    cairo_t* cr = canvas.cr();
    const int w = canvas.width(), h = canvas.height();
    for (int i = 0; i < count; ++i) {
        const double x = rng.range(0, w), y = rng.range(0, h);
        // The sixth power keeps most stars small: a draw of 0.5 gives about 0.016, a radius near
        // 0.76.
        const double size = std::pow(rng.unit(), 6);
        const Rgb colour =
            mix({0.75, 0.8, 1.0}, rng.unit() < 0.5 ? Rgb{1, 0.85, 0.7} : Rgb{0.7, 0.9, 1}, rng.unit());
        const double radius = 0.7 + 3.8 * size;
        const double bright = 0.35 + 0.65 * rng.unit();
        // When wrapping, a star at x = 1 on a 512 tile is also drawn at 513, so the left part of
        // its glow lands on the right edge. Otherwise both loops run once with no shift.
        for (int dx = wrap ? -1 : 0; dx <= (wrap ? 1 : 0); ++dx)
            for (int dy = wrap ? -1 : 0; dy <= (wrap ? 1 : 0); ++dy) {
                const double sx = x + dx * w, sy = y + dy * h;
                glowDot(cr, sx, sy, radius, colour, bright);
                // Passing 0.35 takes a draw above about 0.84, so roughly one star in six gets a
                // cross of rays.
                if (size > 0.35) {
                    setColour(cr, colour, 0.4 * bright);
                    line(cr, sx - radius * 2.5, sy, sx + radius * 2.5, sy, 0.7);
                    line(cr, sx, sy - radius * 2.5, sx, sy + radius * 2.5, 0.7);
                }
            }
    }
}

} // namespace

Picture spaceTile(int variant) {
    const Palette& p = PALETTES[variant];
    // A separate seed for hue lets the colour vary independently of the cloud shapes.
    const TileNoise shape(p.seed), hue(p.seed + 100);
    Canvas canvas(TILE, TILE);
    fillPixels(canvas, [&](double u, double v) { return nebulaColour(p, shape, hue, u, v, 3); });
    Rng rng(p.seed);
    scatterStars(canvas, rng, 420, true);
    return toPicture(canvas);
}

Picture fogTile() {
    const TileNoise shape(901), detail(902);
    Canvas canvas(TILE, TILE);
    cairo_surface_flush(canvas.surface());
    uint8_t* data = cairo_image_surface_get_data(canvas.surface());
    const int stride = cairo_image_surface_get_stride(canvas.surface());
    for (int y = 0; y < TILE; ++y)
        for (int x = 0; x < TILE; ++x) {
            const double u = static_cast<double>(x) / TILE, v = static_cast<double>(y) / TILE;
            const double body = smoothstep(0.45, 0.8, shape.fractal(u, v, 3, 6, 0.55));
            const double grain = detail.fractal(u, v, 8, 4);
            // The last factor caps alpha at 0.42, about 107 of 255, so the fog stays translucent.
            const double alpha = std::clamp(body * (0.55 + 0.45 * grain) * 0.42, 0.0, 1.0);
            const double warm = grain * 0.1;
            const uint32_t a = static_cast<uint32_t>(std::lround(alpha * 255));
            // Cairo keeps colour multiplied by alpha, so channels scale by a and must not exceed
            // it: with a = 100 and no warmth they are 85, 88 and 100.
            auto channel = [a](double c) { return static_cast<uint32_t>(std::lround(c * a)); };
            const uint32_t pixel =
                a << 24 | channel(0.85 + warm) << 16 | channel(0.88) << 8 | channel(1.0 - warm);
            std::copy_n(reinterpret_cast<const uint8_t*>(&pixel), 4,
                        data + static_cast<ptrdiff_t>(y) * stride + x * 4);
        }
    cairo_surface_mark_dirty(canvas.surface());
    return toPicture(canvas);
}

Picture menuBackground() {
    // Drawn 2.2 times larger about its centre: only x 140..503, y 105..377 reach the screen.
    const Palette& p = PALETTES[0];
    const TileNoise shape(404), hue(405);
    Canvas canvas(512, 384);
    fillPixels(canvas, [&](double u, double v) {
        // The canvas is 4:3, so scaling v by 0.75 keeps the noise cells square. The picture then
        // no longer repeats vertically, and its stars are not wrapped either.
        const Rgb sky = nebulaColour(p, shape, hue, u, v * 0.75, 2);
        // A soft oval glow centred near pixel (317, 146), fading with distance.
        const double glow = std::exp(-std::pow((u - 0.62) * 3.2, 2) - std::pow((v - 0.38) * 3.5, 2));
        return mix(sky, {0.45, 0.2, 0.75}, 0.45 * glow);
    });
    Rng rng(406);
    scatterStars(canvas, rng, 160, false);
    cairo_t* cr = canvas.cr();
    // A ringed planet low on the right, lit from the upper left.
    const double px = 430, py = 320, pr = 62;
    shadedEllipse(cr, px, py, pr, pr, {0.35, 0.2, 0.7});
    cairo_save(cr);
    cairo_translate(cr, px, py);
    cairo_rotate(cr, -0.35);
    cairo_scale(cr, 1.0, 0.22);
    cairo_arc(cr, 0, 0, pr * 1.6, 0, TAU);
    // The ring's path is built in the squashed space, about 99 by 22 pixels in radius, but stroked
    // after the restore so that its line is not squashed too.
    cairo_restore(cr);
    neonStroke(cr, {0.4, 0.8, 1.0}, 2.0, 0.8);
    cairo_new_path(cr);
    // Bloom comes last so that it takes in the sky, stars, planet and ring together.
    canvas.bloom(4, 0.5);
    return toPicture(canvas);
}
