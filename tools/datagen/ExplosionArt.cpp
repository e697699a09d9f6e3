// The blast: a flash, a shock ring, fireballs and sparks flying apart, all in greys for tinting.
#include "Art.h"
#include "Draw.h"
#include "Noise.h"

#include <cmath>

namespace {

const Rgb WHITE = {1, 1, 1};
const Rgb GREY = {0.6, 0.6, 0.6};

void drawBlast(Canvas& frame, double t) {
    cairo_t* cr = frame.cr();
    const double fade = 1.0 - t;
    Rng rng(77);
    // Fireballs drift out and swell, losing their heat.
    for (int i = 0; i < 12; ++i) {
        const double a = i * TAU / 12 + rng.range(-0.2, 0.2);
        const double reach = rng.range(14, 26) * std::sqrt(t);
        const double radius = rng.range(6, 10) * (0.6 + 0.9 * t);
        glowDot(cr, 40 + reach * std::cos(a), 40 + reach * std::sin(a), radius, mix(WHITE, GREY, t),
                std::pow(fade, 1.3) * 0.9);
    }
    // The shock ring.
    cairo_arc(cr, 40, 40, 4 + 33 * std::pow(t, 0.7), 0, TAU);
    setColour(cr, WHITE, 0.8 * fade);
    cairo_set_line_width(cr, 1 + 5 * fade);
    cairo_stroke(cr);
    // Sparks fly furthest and die first.
    for (int i = 0; i < 18; ++i) {
        const double a = rng.range(0, TAU);
        const double speed = rng.range(25, 38);
        const double d = speed * std::pow(t, 0.6);
        const double x = 40 + d * std::cos(a), y = 40 + d * std::sin(a);
        setColour(cr, WHITE, std::max(0.0, 1 - t * 1.4));
        line(cr, x, y, x - 4 * std::cos(a) * fade, y - 4 * std::sin(a) * fade, 1.6);
    }
    // The white-hot core, gone within the first third.
    glowDot(cr, 40, 40, 10 + 22 * t, WHITE, std::max(0.0, 1 - 3 * t));
    frame.bloom(3, 0.8);
}

} // namespace

Picture explosionSheet() {
    Canvas sheet = buildSheet(80, 80, 5, 30, 400, 480, [](Canvas& frame, int i) { drawBlast(frame, i / 29.0); });
    return toPicture(sheet);
}
