// The five pick-ups: a spinning, pulsing capsule of light around an icon that says what it gives.
#include "Art.h"
#include "Draw.h"

#include <cmath>

namespace {

// Builds the sheet of one pick-up: bonusSheet has buildSheet call drawBonus for each frame, which
// layers glow, disc, rim dashes and icon and then blooms the result. The type indexes both this
// colour table and the icon table, so the two must keep the same order, and it must lie between 0
// and 4 because nothing checks it. Icons draw in unscaled frame coordinates and leave an empty
// path behind them.
const Rgb BONUS_COLOURS[5] = {
    {1.0, 0.55, 0.1}, {0.2, 0.85, 1.0}, {0.75, 0.35, 1.0}, {1.0, 0.3, 0.45}, {1.0, 0.85, 0.2}};

void gunIcon(cairo_t* cr) {
    // Two chevrons 9 units apart, with tips at y 28 and y 19, go into one path so that a single
    // stroke lights both.
    for (int k = 0; k < 2; ++k) {
        cairo_move_to(cr, 22, 38 - k * 9);
        cairo_line_to(cr, 32, 28 - k * 9);
        cairo_line_to(cr, 42, 38 - k * 9);
    }
    neonStroke(cr, {1, 0.9, 0.5}, 3.2);
    cairo_new_path(cr);
    line(cr, 32, 36, 32, 46, 3.5);
}

void shieldIcon(cairo_t* cr) {
    cairo_move_to(cr, 32, 17);
    cairo_line_to(cr, 44, 22);
    cairo_curve_to(cr, 44, 34, 40, 42, 32, 47);
    cairo_curve_to(cr, 24, 42, 20, 34, 20, 22);
    cairo_close_path(cr);
    setColour(cr, {0.1, 0.5, 0.9}, 0.6);
    cairo_fill_preserve(cr);
    neonStroke(cr, {0.6, 1, 1}, 2.4);
    cairo_new_path(cr);
}

void bombIcon(cairo_t* cr) {
    shadedEllipse(cr, 32, 34, 10, 10, {0.5, 0.2, 0.85});
    cairo_move_to(cr, 37, 26);
    cairo_curve_to(cr, 40, 20, 44, 22, 45, 17);
    neonStroke(cr, {1, 0.8, 0.5}, 1.8);
    // glowDot fills the whole current path, so a fuse left here would be filled along with the
    // spark.
    cairo_new_path(cr);
    glowDot(cr, 45, 17, 4, {1, 0.9, 0.5}, 1.0);
}

void lifeIcon(cairo_t* cr) {
    cairo_move_to(cr, 32, 45);
    cairo_curve_to(cr, 14, 33, 18, 17, 32, 25);
    cairo_curve_to(cr, 46, 17, 50, 33, 32, 45);
    cairo_close_path(cr);
    cairo_pattern_t* heart = cairo_pattern_create_radial(27, 27, 1, 32, 32, 16);
    cairo_pattern_add_color_stop_rgb(heart, 0.0, 1, 0.85, 0.9);
    cairo_pattern_add_color_stop_rgb(heart, 1.0, 0.9, 0.1, 0.35);
    cairo_set_source(cr, heart);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(heart);
    neonStroke(cr, {1, 0.5, 0.7}, 1.6);
    cairo_new_path(cr);
}

void pointsIcon(cairo_t* cr) {
    // "500" in stroked digits.
    cairo_move_to(cr, 23, 24);
    cairo_line_to(cr, 16, 24);
    cairo_line_to(cr, 15.5, 31);
    cairo_curve_to(cr, 24, 28, 25, 40, 15, 40);
    for (int k = 0; k < 2; ++k) {
        // Without a new sub-path, cairo would draw a line from the previous digit to the start of
        // this arc.
        cairo_new_sub_path(cr);
        cairo_save(cr);
        cairo_translate(cr, 32 + k * 10, 32);
        cairo_scale(cr, 3.6, 8);
        cairo_arc(cr, 0, 0, 1, 0, TAU);
        // The unit circle is already in the path as a 3.6 by 8 ellipse. Undoing the scale before
        // the stroke keeps the pen round, so the zeros are as evenly thick as the five.
        cairo_restore(cr);
    }
    neonStroke(cr, {1, 0.95, 0.6}, 2.4);
    cairo_new_path(cr);
}

void drawBonus(Canvas& frame, int type, double phase) {
    cairo_t* cr = frame.cr();
    const Rgb c = BONUS_COLOURS[type];
    const double pulse = 0.5 + 0.5 * std::sin(phase * TAU);
    glowDot(cr, 32, 32, 28, c, 0.35 + 0.25 * pulse);
    cairo_arc(cr, 32, 32, 21, 0, TAU);
    setColour(cr, mix(c, {0.05, 0.0, 0.15}, 0.8), 0.85);
    cairo_fill(cr);
    // Eight dashes around the rim turn an eighth of a circle per loop: the loop closes exactly.
    for (int i = 0; i < 8; ++i) {
        const double a = (i + phase) * TAU / 8;
        cairo_new_sub_path(cr);
        // A dash covers half of its eighth of the circle, so dashes and gaps are equally long.
        cairo_arc(cr, 32, 32, 24, a, a + TAU / 16);
    }
    neonStroke(cr, mix(c, {1, 1, 1}, 0.3), 2.0);
    cairo_new_path(cr);
    cairo_save(cr);
    const double grow = 1.0 + 0.08 * pulse;
    // Moving the centre to the origin and back makes the icon swell about (32, 32). At full
    // growth, 1.08, a point at y 17 goes to 15.8.
    cairo_translate(cr, 32, 32);
    cairo_scale(cr, grow, grow);
    cairo_translate(cr, -32, -32);
    using Icon = void (*)(cairo_t*);
    static const Icon ICONS[5] = {gunIcon, shieldIcon, bombIcon, lifeIcon, pointsIcon};
    ICONS[type](cr);
    cairo_restore(cr);
    // The matrix must be restored by now, since bloom paints through the same context and would
    // scale the frame. The amount runs from 0.2 below to exactly 1 at most, counted from its
    // middle 0.8, so the additive second halo is not used.
    frame.bloom(3, 0.6 + 0.4 * pulse);
}

} // namespace

Picture bonusSheet(int type) {
    Canvas sheet = buildSheet(DataSet::BONUS_FRAMES, [type](Canvas& frame, int i) {
        drawBonus(frame, type, i / static_cast<double>(DataSet::BONUS_FRAMES.count));
    });
    return toPicture(sheet);
}
