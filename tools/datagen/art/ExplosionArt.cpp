// The blast: a flash, a shock ring, fireballs and sparks flying apart, all in greys for tinting.
#include "Art.h"
#include "Draw.h"
#include "Noise.h"

#include <algorithm>
#include <cmath>

namespace {

const Rgb WHITE = {1, 1, 1};
const Rgb SMOKE = {0.45, 0.45, 0.45};
const Rgb SOOT = {0.2, 0.2, 0.2};

// A soft round puff: hot in the middle, its cooler rim fading to nothing.
void puff(cairo_t* cr, double x, double y, double radius, Rgb middle, Rgb rim, double alpha) {
    cairo_pattern_t* cloud = cairo_pattern_create_radial(x, y, 0, x, y, radius);
    cairo_pattern_add_color_stop_rgba(cloud, 0.0, middle.r, middle.g, middle.b, alpha);
    cairo_pattern_add_color_stop_rgba(cloud, 0.55, rim.r, rim.g, rim.b, alpha * 0.8);
    cairo_pattern_add_color_stop_rgba(cloud, 1.0, rim.r, rim.g, rim.b, 0);
    cairo_set_source(cr, cloud);
    cairo_arc(cr, x, y, radius, 0, TAU);
    cairo_fill(cr);
    cairo_pattern_destroy(cloud);
}

void drawBlast(Canvas& frame, double t) {
    cairo_t* cr = frame.cr();
    Rng rng(77);
    // The blast is already a fireball in its first frame.
    const double spread = std::sqrt(0.06 + 0.94 * t);
    // Rays of the flash, gone within the first third.
    for (int i = 0; i < 11; ++i) {
        const double a = rng.range(0, TAU), reach = rng.range(16, 38) * (0.5 + 1.5 * std::min(t, 0.35));
        if (t < 0.35) {
            setColour(cr, WHITE, 1 - t / 0.35);
            line(cr, 40, 40, 40 + reach * std::cos(a), 40 + reach * std::sin(a), 3.0 * (1 - t / 0.35) + 0.5);
        }
    }
    // The fireball: puffs that swell and drift apart; the outer ones cool first, to grey smoke.
    for (int i = 0; i < 22; ++i) {
        const double a = rng.range(0, TAU);
        const double d = std::pow(rng.unit(), 0.7) * 28 * spread;
        const double radius = rng.range(5, 11) * (0.6 + 0.8 * spread);
        const double heat = std::clamp(1.3 - 1.6 * t - d / 60, 0.0, 1.0);
        const Rgb middle = mix(SMOKE, WHITE, 0.3 + 0.7 * heat);
        const Rgb rim = mix(SOOT, middle, 0.4);
        puff(cr, 40 + d * std::cos(a), 40 + d * std::sin(a), radius, middle, rim, 0.95 * (1 - 0.65 * t));
    }
    // The cloud breaks up: holes open in it and widen.
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
    for (int k = 0; k < 24; ++k) {
        const double a = rng.range(0, TAU), d = rng.range(0, 30) * spread;
        const double r = std::max(0.0, t - 0.3) * rng.range(6, 16);
        puff(cr, 40 + d * std::cos(a), 40 + d * std::sin(a), r, WHITE, WHITE, 0.9);
    }
    cairo_restore(cr);
    // The shock ring runs out ahead of the cloud.
    if (t < 0.6) {
        cairo_arc(cr, 40, 40, 6 + 55 * t, 0, TAU);
        setColour(cr, WHITE, 0.8 * (1 - t / 0.6));
        cairo_set_line_width(cr, 1 + 4 * (1 - t / 0.6));
        cairo_stroke(cr);
    }
    // Sparks fly furthest and die first.
    for (int i = 0; i < 18; ++i) {
        const double a = rng.range(0, TAU);
        const double d = 10 + rng.range(14, 30) * std::pow(t, 0.6);
        const double x = 40 + d * std::cos(a), y = 40 + d * std::sin(a);
        setColour(cr, WHITE, std::max(0.0, 1 - t * 1.4));
        line(cr, x, y, x - 5 * std::cos(a) * (1 - t), y - 5 * std::sin(a) * (1 - t), 1.6);
    }
    // The white-hot core.
    glowDot(cr, 40, 40, 16 + 30 * t, WHITE, std::max(0.0, 1 - 3 * t));
    frame.bloom(3, 0.8);
}

} // namespace

Picture explosionSheet() {
    // The blast runs from its first frame to its last, both included.
    Canvas sheet = buildSheet(DataSet::EXPLOSION_FRAMES, [](Canvas& frame, int i) {
        drawBlast(frame, i / static_cast<double>(DataSet::EXPLOSION_FRAMES.count - 1));
    });
    return toPicture(sheet);
}
