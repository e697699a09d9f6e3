// The winged bugs: the darting dragonfly and the fluttering butterfly.
#include "BugArt.h"

#include <cmath>

namespace {

// A wing from (x, y) out at angle a, drawn translucent with a bright vein edge.
void wing(cairo_t* cr, double x, double y, double a, double length, double breadth, Rgb c) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, a);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, length * 0.3, -breadth, length * 0.9, -breadth, length, 0);
    cairo_curve_to(cr, length * 0.9, breadth * 0.7, length * 0.3, breadth * 0.7, 0, 0);
    // Cairo transforms points as they are added, so the outline keeps its rotated place after the
    // restore, and the gradient below can be centred on (x, y) in the caller's coordinates.
    cairo_restore(cr);
    cairo_pattern_t* film = cairo_pattern_create_radial(x, y, 0, x, y, length);
    cairo_pattern_add_color_stop_rgba(film, 0.0, c.r, c.g, c.b, 0.75);
    cairo_pattern_add_color_stop_rgba(film, 1.0, 0.7, 1.0, 1.0, 0.3);
    cairo_set_source(cr, film);
    cairo_fill_preserve(cr);
    // The context holds its own reference to the source, so this one can be dropped while the
    // pattern is still set.
    cairo_pattern_destroy(film);
    neonStroke(cr, mix(c, {1, 1, 1}, 0.4), 0.8, 0.8);
    cairo_new_path(cr);
}

} // namespace

// Over a phase from 0 to 1 the wings complete four whole beats and the tail one whole sway, so the
// end of the loop meets its start. The parts overlap and are painted in order: wings first, then
// tail, body, head and eyes over them.
void drawDragonfly(cairo_t* cr, double phase) {
    // Two wing pairs beating in opposition, four beats a loop.
    const double beat = std::sin(phase * TAU * 4);
    for (int side = -1; side <= 1; side += 2) {
        const double front = side * (0.35 * beat);
        const double rear = side * (-0.35 * beat);
        const double out = side < 0 ? TAU / 2 : 0;
        // The side factor mirrors the angles. At beat 1 the right front wing lies at 0 and the
        // left at half a turn; at beat -1 the right one is at -0.7, which is upwards because y
        // grows downwards.
        wing(cr, 32, 22, out - side * 0.35 + front, 26, 4.5, {0.3, 0.9, 0.6});
        wing(cr, 32, 27, out + side * 0.3 + rear, 23, 4, {0.3, 0.9, 0.6});
    }
    // The long tail, segment by segment, with a slow curl.
    for (int s = 0; s < 7; ++s) {
        // The offset grows with s, so the first segment stays fixed to the body while the last, s
        // = 6, sways up to 2.7 pixels.
        const double bend = std::sin(phase * TAU) * s * 0.45;
        shadedEllipse(cr, 32 + bend, 31 + s * 4.3, 3.4 - s * 0.25, 2.6, s % 2 ? BUG_LIME : BUG_GREEN);
    }
    shadedEllipse(cr, 32, 24, 5, 6, BUG_LIME);
    shadedEllipse(cr, 32, 15, 6.5, 5, BUG_GREEN);
    bugEyes(cr, 32, 14, 4, 3, 0, -1);
}

void drawButterfly(cairo_t* cr, double phase) {
    // The wings fold towards the body and spread again: seen from above they narrow.
    const double spread = 0.35 + 0.65 * (0.5 + 0.5 * std::cos(phase * TAU * 2));
    for (int side = -1; side <= 1; side += 2) {
        cairo_save(cr);
        cairo_translate(cr, 32, 30);
        // One outline serves both wings: a negative x scale mirrors it about the body at x = 32.
        // The spread runs from 1 at phase 0 to 0.35 at phase 0.25 and never reaches 0, which would
        // make the matrix singular and put the context into an error state.
        cairo_scale(cr, side * spread, 1);
        cairo_move_to(cr, 0, -2);
        cairo_curve_to(cr, 10, -22, 30, -20, 27, -6);
        cairo_curve_to(cr, 26, 0, 14, 2, 2, 1);
        cairo_curve_to(cr, 16, 4, 24, 14, 16, 22);
        cairo_curve_to(cr, 10, 27, 3, 16, 0, 6);
        cairo_close_path(cr);
        // Restored before any painting, so the squeeze shapes the outline only and distorts
        // neither the gradient nor the neon line.
        cairo_restore(cr);
        cairo_pattern_t* scales = cairo_pattern_create_radial(32, 30, 2, 32, 30, 30);
        cairo_pattern_add_color_stop_rgba(scales, 0.0, 1, 0.6, 0.1, 1);
        cairo_pattern_add_color_stop_rgba(scales, 0.5, BUG_YELLOW.r, BUG_YELLOW.g, BUG_YELLOW.b, 1);
        cairo_pattern_add_color_stop_rgba(scales, 1.0, 1, 1, 0.7, 1);
        cairo_set_source(cr, scales);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(scales);
        neonStroke(cr, {1, 0.7, 0.1}, 1.0);
        cairo_new_path(cr);
        // The spots are placed outside the squeezed coordinates, so they stay round and must
        // follow the spread by hand: this one moves from x = 48 to 37.6 on the right wing.
        glowDot(cr, 32 + side * spread * 16, 19, 3.5, {0.4, 0.2, 1}, 0.9);
        glowDot(cr, 32 + side * spread * 10, 43, 2.5, {1, 0.3, 0.1}, 0.9);
    }
    shadedEllipse(cr, 32, 33, 3, 13, mix(BUG_YELLOW, {0.4, 0.2, 0}, 0.5));
    setColour(cr, {1, 0.9, 0.3});
    // The two calls mirror each other: -2.0 and -1.14 add up to minus half a turn, and so do -2.5
    // and -0.64.
    jointedLeg(cr, 31, 20, -2.0, 6, -2.5, 4, 1.2);
    jointedLeg(cr, 33, 20, -1.14, 6, -0.64, 4, 1.2);
    bugEyes(cr, 32, 20, 2.5, 2, 0, -1);
}
