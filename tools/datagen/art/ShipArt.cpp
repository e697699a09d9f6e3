// The player's craft and what it fires: the ship with its flame frames, the shield, shots and bomb.
#include "Art.h"
#include "Draw.h"

#include <cmath>

namespace {

const Rgb HULL_NEON = {0.2, 0.95, 1.0};
const Rgb ACCENT = {1.0, 0.35, 0.75};
const Rgb FLAME_HOT = {1.0, 0.85, 0.4};
const Rgb FLAME_EDGE = {1.0, 0.3, 0.1};

void hullPath(cairo_t* cr) {
    // Every point within 25 pixels of the middle, so the shield's bubble holds the ship at any angle.
    const double right[][2] = {{23.5, 3}, {28.0, 13},   {30.5, 23}, {33, 28},    {42, 38.5},
                               {42, 43},  {32.5, 41.5}, {29, 46},   {23.5, 45.5}};
    cairo_move_to(cr, right[0][0], right[0][1]);
    for (const auto& p : right)
        cairo_line_to(cr, p[0], p[1]);
    for (int i = 7; i >= 1; --i)
        cairo_line_to(cr, 47 - right[i][0], right[i][1]);
    cairo_close_path(cr);
}

void drawShip(Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    hullPath(cr);
    cairo_pattern_t* metal = cairo_pattern_create_linear(0, 0, 47, 0);
    cairo_pattern_add_color_stop_rgb(metal, 0.0, 0.06, 0.1, 0.3);
    cairo_pattern_add_color_stop_rgb(metal, 0.45, 0.3, 0.42, 0.75);
    cairo_pattern_add_color_stop_rgb(metal, 0.55, 0.22, 0.3, 0.6);
    cairo_pattern_add_color_stop_rgb(metal, 1.0, 0.05, 0.07, 0.25);
    cairo_set_source(cr, metal);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(metal);
    neonStroke(cr, HULL_NEON, 1.3);
    cairo_new_path(cr);
    // Wing stripes and the spine.
    setColour(cr, ACCENT, 0.9);
    line(cr, 33.5, 31, 40, 39, 1.6);
    line(cr, 13.5, 31, 7, 39, 1.6);
    setColour(cr, HULL_NEON, 0.6);
    line(cr, 23.5, 30, 23.5, 43, 1.0);
    // The engine bell: hull metal flaring towards the tail, rimmed in the hull's neon, with the
    // white-hot throat the flame leaves from.
    cairo_move_to(cr, 21.5, 42);
    cairo_line_to(cr, 25.5, 42);
    cairo_line_to(cr, 27, 48);
    cairo_line_to(cr, 20, 48);
    cairo_close_path(cr);
    cairo_pattern_t* bell = cairo_pattern_create_linear(20, 0, 27, 0);
    cairo_pattern_add_color_stop_rgb(bell, 0.0, 0.1, 0.14, 0.35);
    cairo_pattern_add_color_stop_rgb(bell, 0.5, 0.35, 0.45, 0.8);
    cairo_pattern_add_color_stop_rgb(bell, 1.0, 0.1, 0.14, 0.35);
    cairo_set_source(cr, bell);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(bell);
    neonStroke(cr, HULL_NEON, 0.8, 0.8);
    cairo_new_path(cr);
    glowDot(cr, 23.5, 48, 3, FLAME_HOT, 0.9);
    // Canopy.
    cairo_save(cr);
    cairo_translate(cr, 23.5, 19);
    cairo_scale(cr, 3.6, 7.5);
    cairo_arc(cr, 0, 0, 1, 0, TAU);
    cairo_restore(cr);
    cairo_pattern_t* glass = cairo_pattern_create_linear(0, 12, 0, 27);
    cairo_pattern_add_color_stop_rgb(glass, 0.0, 0.85, 1.0, 1.0);
    cairo_pattern_add_color_stop_rgb(glass, 0.4, 0.15, 0.75, 0.95);
    cairo_pattern_add_color_stop_rgb(glass, 1.0, 0.05, 0.15, 0.4);
    cairo_set_source(cr, glass);
    cairo_fill(cr);
    cairo_pattern_destroy(glass);
    canvas.bloom(3, 0.7);
}

// Flame n of 1..4 in a 17 x 19 frame, its root under the ship's tail at the top.
void drawFlame(Canvas& canvas, int n) {
    cairo_t* cr = canvas.cr();
    const double length = 6.0 + 3.3 * n;
    const double half = 2.2 + 0.55 * n;
    const double cx = 7.5;
    cairo_move_to(cr, cx - half, 2);
    cairo_curve_to(cr, cx - half, 2 + length * 0.5, cx - 0.8, 2 + length * 0.8, cx, 2 + length);
    cairo_curve_to(cr, cx + 0.8, 2 + length * 0.8, cx + half, 2 + length * 0.5, cx + half, 2);
    cairo_close_path(cr);
    cairo_pattern_t* fire = cairo_pattern_create_linear(0, 2, 0, 2 + length);
    cairo_pattern_add_color_stop_rgba(fire, 0.0, 1, 1, 0.95, 1);
    cairo_pattern_add_color_stop_rgba(fire, 0.3, FLAME_HOT.r, FLAME_HOT.g, FLAME_HOT.b, 0.95);
    cairo_pattern_add_color_stop_rgba(fire, 0.75, FLAME_EDGE.r, FLAME_EDGE.g, FLAME_EDGE.b, 0.8);
    cairo_pattern_add_color_stop_rgba(fire, 1.0, 0.8, 0.1, 0.4, 0);
    cairo_set_source(cr, fire);
    cairo_fill(cr);
    cairo_pattern_destroy(fire);
    canvas.bloom(2, 0.8);
}

} // namespace

Picture playerSheet() {
    Canvas sheet(96, 64);
    Canvas ship(47, 54);
    drawShip(ship);
    sheet.paint(ship, 0, 0);
    const int places[4][2] = {{77, 21}, {55, 21}, {77, 0}, {55, 0}};
    for (int n = 1; n <= 4; ++n) {
        Canvas flame(17, 19);
        drawFlame(flame, n);
        sheet.paint(flame, places[n - 1][0], places[n - 1][1]);
    }
    return toPicture(sheet);
}

Picture shieldPicture() {
    Canvas canvas(64, 64);
    cairo_t* cr = canvas.cr();
    const Rgb energy = {0.3, 0.8, 1.0};
    // The bubble's rim lies outside every wing tip; its halo fades out before the frame's edge.
    constexpr double rim = 28.5, fadeFrom = 29.5, fadeTo = 31.5;
    // A faint bubble, then a hexagon lattice and a ring broken into arcs so the turning shows.
    cairo_pattern_t* bubble = cairo_pattern_create_radial(32, 32, 8, 32, 32, rim);
    cairo_pattern_add_color_stop_rgba(bubble, 0.0, energy.r, energy.g, energy.b, 0.0);
    cairo_pattern_add_color_stop_rgba(bubble, 0.8, energy.r, energy.g, energy.b, 0.2);
    cairo_pattern_add_color_stop_rgba(bubble, 1.0, 0.8, 1.0, 1.0, 0.6);
    cairo_arc(cr, 32, 32, rim, 0, TAU);
    cairo_set_source(cr, bubble);
    cairo_fill(cr);
    cairo_pattern_destroy(bubble);
    for (int i = 0; i < 6; ++i) {
        const double a = i * TAU / 6;
        cairo_move_to(cr, 32 + 27 * std::cos(a), 32 + 27 * std::sin(a));
        cairo_line_to(cr, 32 + 27 * std::cos(a + TAU / 6), 32 + 27 * std::sin(a + TAU / 6));
    }
    neonStroke(cr, energy, 0.8, 0.5);
    cairo_new_path(cr);
    for (int i = 0; i < 3; ++i) {
        const double a = i * TAU / 3;
        cairo_new_sub_path(cr);
        cairo_arc(cr, 32, 32, rim, a, a + TAU / 5);
    }
    neonStroke(cr, {0.6, 1.0, 1.0}, 1.6);
    cairo_new_path(cr);
    canvas.bloom(2, 0.8);
    // The halo ends inside a circle the frame holds whole.
    cairo_pattern_t* inside = cairo_pattern_create_radial(32, 32, fadeFrom, 32, 32, fadeTo);
    cairo_pattern_add_color_stop_rgba(inside, 0.0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(inside, 1.0, 0, 0, 0, 0);
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_IN);
    cairo_set_source(cr, inside);
    cairo_paint(cr);
    cairo_pattern_destroy(inside);
    return toPicture(canvas);
}

Picture normalShotPicture() {
    Canvas canvas(10, 26);
    cairo_t* cr = canvas.cr();
    glowDot(canvas.cr(), 5, 13, 5, {0.2, 0.9, 1.0}, 0.6);
    cairo_save(cr);
    cairo_translate(cr, 5, 13);
    cairo_scale(cr, 2.2, 10.5);
    cairo_arc(cr, 0, 0, 1, 0, TAU);
    cairo_restore(cr);
    cairo_pattern_t* bolt = cairo_pattern_create_linear(0, 2, 0, 24);
    cairo_pattern_add_color_stop_rgba(bolt, 0.0, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(bolt, 0.4, 0.5, 1.0, 1.0, 1);
    cairo_pattern_add_color_stop_rgba(bolt, 1.0, 0.1, 0.4, 1.0, 0.2);
    cairo_set_source(cr, bolt);
    cairo_fill(cr);
    cairo_pattern_destroy(bolt);
    canvas.bloom(2, 0.8);
    return toPicture(canvas);
}

Picture powerShotPicture() {
    Canvas canvas(16, 30);
    cairo_t* cr = canvas.cr();
    // Fuller and hotter than the normal shot: a wide halo, a plasma body filling the box and a
    // long white-hot core.
    glowDot(cr, 8, 14, 8, {1.0, 0.45, 0.3}, 0.8);
    cairo_move_to(cr, 8, 1);
    cairo_curve_to(cr, 14.5, 8, 15, 19, 8, 29);
    cairo_curve_to(cr, 1, 19, 1.5, 8, 8, 1);
    cairo_close_path(cr);
    cairo_pattern_t* plasma = cairo_pattern_create_linear(0, 1, 0, 29);
    cairo_pattern_add_color_stop_rgba(plasma, 0.0, 1, 1, 0.9, 1);
    cairo_pattern_add_color_stop_rgba(plasma, 0.35, 1.0, 0.8, 0.3, 1);
    cairo_pattern_add_color_stop_rgba(plasma, 0.75, 1.0, 0.3, 0.45, 0.95);
    cairo_pattern_add_color_stop_rgba(plasma, 1.0, 0.7, 0.1, 0.9, 0.0);
    cairo_set_source(cr, plasma);
    cairo_fill(cr);
    cairo_pattern_destroy(plasma);
    cairo_save(cr);
    cairo_translate(cr, 8, 11);
    cairo_scale(cr, 2.6, 7.5);
    cairo_arc(cr, 0, 0, 1, 0, TAU);
    cairo_restore(cr);
    setColour(cr, {1, 1, 0.92}, 1.0);
    cairo_fill(cr);
    canvas.bloom(2.5, 1.2);
    return toPicture(canvas);
}

Picture bombPicture() {
    Canvas canvas(32, 32);
    cairo_t* cr = canvas.cr();
    // Bright enough to stand out from the purple nebulae it flies over.
    shadedEllipse(cr, 16, 16, 10, 10, {0.75, 0.5, 1.0});
    // Spiral arms of the vortex the bomb is named after.
    for (int arm = 0; arm < 3; ++arm) {
        const double start = arm * TAU / 3;
        cairo_move_to(cr, 16, 16);
        for (int s = 1; s <= 16; ++s) {
            const double t = s / 16.0;
            const double a = start + t * 4.2;
            cairo_line_to(cr, 16 + t * 13 * std::cos(a), 16 + t * 13 * std::sin(a));
        }
        neonStroke(cr, {1.0, 0.75, 1.0}, 1.6);
        cairo_new_path(cr);
    }
    glowDot(cr, 16, 16, 6, {1, 0.9, 1}, 1.0);
    canvas.bloom(2.5, 0.9);
    return toPicture(canvas);
}
