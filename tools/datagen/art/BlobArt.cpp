// The soft-bodied bugs: the splitting cell, the eater and the jellyfish.
#include "BugArt.h"

#include <cmath>

// Draws three bugs around (32, 32) from phase alone, so a call needs nothing from an earlier
// frame. Phase becomes an angle whose sines and cosines move the outlines, hairs, nuclei, teeth
// and tentacles. Layers go down back to front, and a shape with both a fill and a neon outline
// uses one path for the two. That path has to be cleared before the next shape, because cairo
// would otherwise add the new points to the old outline.
void drawSplitter(cairo_t* cr, double phase) {
    const double t = phase * TAU;
    // A wobbling membrane with beating hairs, two nuclei drifting apart and together.
    const int points = 48;
    for (int i = 0; i <= points; ++i) {
        const double a = i * TAU / points;
        // The radius stays between 16.3 and 23.7, just inside the gradient's outer circle of 24.
        // Whole multiples of a make the last point, a full turn on, land on the first, and whole
        // multiples of t bring the outline back at phase 1.
        const double r = 20 + 2.2 * std::sin(a * 5 + t) + 1.5 * std::sin(a * 3 - 2 * t);
        const double x = 32 + r * std::cos(a);
        const double y = 32 + r * 0.9 * std::sin(a);
        i == 0 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    cairo_pattern_t* jelly = cairo_pattern_create_radial(26, 26, 2, 32, 32, 24);
    cairo_pattern_add_color_stop_rgba(jelly, 0.0, 1, 0.9, 0.6, 0.95);
    cairo_pattern_add_color_stop_rgba(jelly, 0.5, BUG_ORANGE.r, BUG_ORANGE.g, BUG_ORANGE.b, 0.85);
    cairo_pattern_add_color_stop_rgba(jelly, 1.0, 0.6, 0.15, 0.05, 0.95);
    cairo_set_source(cr, jelly);
    cairo_fill_preserve(cr);
    // cairo_set_source took its own reference, so this gives up only the local one.
    cairo_pattern_destroy(jelly);
    neonStroke(cr, {1, 0.65, 0.3}, 1.2);
    cairo_new_path(cr);
    setColour(cr, {1, 0.7, 0.35}, 0.9);
    for (int i = 0; i < 16; ++i) {
        const double a = i * TAU / 16 + t / 4;
        // Only the tip uses this: it swings by at most 0.08 radians, about 2 units at radius 26.5,
        // while the root keeps its place on the membrane.
        const double flick = 0.4 * std::sin(t * 2 + i);
        const double r = 21.5;
        line(cr, 32 + r * std::cos(a), 32 + r * 0.9 * std::sin(a), 32 + (r + 5) * std::cos(a + flick * 0.2),
             32 + (r + 5) * 0.9 * std::sin(a + flick * 0.2), 1.0);
    }
    // Runs from 1, with the nuclei almost on top of each other, to 7, where their inner edges are
    // 2 units apart.
    const double apart = 4 + 3 * std::sin(t);
    for (int side = -1; side <= 1; side += 2) {
        shadedEllipse(cr, 32 + side * apart, 32, 6, 6.5, {1.0, 0.3, 0.1});
        glowDot(cr, 32 + side * apart - 1.5, 30.5, 2.5, {1, 1, 0.7}, 0.9);
    }
}

void drawEater(cairo_t* cr, double phase) {
    // The mouth opens and shuts once a loop; the body is smooth so it stays clean when drawn big.
    const double open = 0.08 + 0.6 * (0.5 - 0.5 * std::cos(phase * TAU));
    const double cx = 32, cy = 32, r = 23;
    cairo_move_to(cr, cx, cy + 2);
    // open is half the mouth angle, from 0.08 at phase 0 to 0.68 at phase 0.5. The arc goes the
    // long way round and leaves the gap on the right; cairo joins it to the jaw corner with the
    // lower lip, and closing the path draws the upper one.
    cairo_arc(cr, cx, cy, r, open, TAU - open);
    cairo_close_path(cr);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    cairo_pattern_t* skin = cairo_pattern_create_radial(cx - 9, cy - 10, 2, cx, cy, r);
    cairo_pattern_add_color_stop_rgb(skin, 0.0, 0.85, 1, 0.8);
    cairo_pattern_add_color_stop_rgb(skin, 0.35, BUG_GREEN.r, BUG_GREEN.g, BUG_GREEN.b);
    cairo_pattern_add_color_stop_rgb(skin, 1.0, 0.02, 0.3, 0.12);
    cairo_set_source(cr, skin);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(skin);
    // Drops the clip but keeps the path, which cairo does not save with the state. With the clip
    // still on, the outer half of the neon stroke would be cut away.
    cairo_restore(cr);
    neonStroke(cr, {0.5, 1, 0.55}, 1.3);
    cairo_new_path(cr);
    // The throat behind the jaws, and a row of teeth along each lip.
    cairo_move_to(cr, cx, cy + 2);
    cairo_arc(cr, cx, cy, r - 3, -open * 0.9, open * 0.9);
    cairo_close_path(cr);
    // With the jaws almost shut the throat is filled at alpha 0, so it leaves no dark sliver
    // between the lips.
    setColour(cr, {0.35, 0.02, 0.1}, open > 0.15 ? 0.9 : 0.0);
    cairo_fill(cr);
    setColour(cr, {1, 1, 0.9});
    for (int lip = -1; lip <= 1; lip += 2)
        for (int k = 0; k < 3; ++k) {
            const double d = 9 + k * 5.5;
            const double a = lip * open;
            const double bx = cx + d * std::cos(a), by = cy + 2 + d * std::sin(a);
            cairo_move_to(cr, bx - 2 * std::cos(a), by - 2 * std::sin(a));
            cairo_line_to(cr, bx + 2 * std::cos(a), by + 2 * std::sin(a));
            // The tip stands 3 units off the lip at a right angle, into the mouth: up from the
            // lower lip (lip = 1), down from the upper one (lip = -1). The two minus signs in x
            // cancel.
            cairo_line_to(cr, bx - lip * 3 * std::sin(a) * -1, by - lip * 3 * std::cos(a));
            cairo_close_path(cr);
            cairo_fill(cr);
        }
    // One big hungry eye.
    cairo_arc(cr, cx - 3, cy - 12, 6, 0, TAU);
    setColour(cr, {1, 1, 0.95});
    cairo_fill(cr);
    cairo_arc(cr, cx - 1.5, cy - 12, 3.2, 0, TAU);
    setColour(cr, {0.05, 0, 0.1});
    cairo_fill(cr);
    cairo_arc(cr, cx - 4.5, cy - 14, 1.4, 0, TAU);
    setColour(cr, {1, 1, 1});
    cairo_fill(cr);
}

void drawJelly(cairo_t* cr, double phase) {
    const double t = phase * TAU;
    const double pulse = std::sin(t);
    // Tentacles trail in a travelling wave.
    for (int k = 0; k < 6; ++k) {
        const double x0 = 20 + k * 4.8;
        cairo_move_to(cr, x0, 32);
        for (int s = 1; s <= 10; ++s) {
            const double y = 32 + s * 2.6;
            // The sway grows with s, from 0.3 units near the bell to 3 at the end, so the roots
            // hardly move. Adding k sets neighbouring tentacles out of step.
            cairo_line_to(cr, x0 + 3 * std::sin(t + s * 0.6 + k) * s / 10.0, y);
        }
        neonStroke(cr, BUG_CYAN, 1.2, 0.85);
        cairo_new_path(cr);
    }
    // The bell squeezes and swells.
    const double w = 19 + 2.5 * pulse;
    // Height moves against width: at pulse 1 the bell is 21.5 by 15, at pulse -1 it is 16.5 by 19.
    const double h = 17 - 2 * pulse;
    cairo_move_to(cr, 32 - w, 33);
    // A cubic curve rises to three quarters of its control height, so the factor 1.3 puts the
    // crown about 0.975 h above the rim.
    cairo_curve_to(cr, 32 - w, 33 - h * 1.3, 32 + w, 33 - h * 1.3, 32 + w, 33);
    cairo_curve_to(cr, 32 + w * 0.5, 30, 32 - w * 0.5, 30, 32 - w, 33);
    cairo_close_path(cr);
    cairo_pattern_t* bell = cairo_pattern_create_radial(28, 20, 1, 32, 28, w + 2);
    cairo_pattern_add_color_stop_rgba(bell, 0.0, 0.9, 1, 1, 0.95);
    cairo_pattern_add_color_stop_rgba(bell, 0.5, BUG_CYAN.r, BUG_CYAN.g, BUG_CYAN.b, 0.75);
    cairo_pattern_add_color_stop_rgba(bell, 1.0, 0.05, 0.3, 0.7, 0.85);
    cairo_set_source(cr, bell);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(bell);
    neonStroke(cr, {0.6, 1, 1}, 1.0);
    cairo_new_path(cr);
    for (int i = 0; i < 3; ++i)
        glowDot(cr, 25 + i * 7, 25 - (i == 1 ? 3 : 0), 2.6, {0.8, 0.5, 1}, 0.7 + 0.3 * std::sin(t + i * 2));
}
