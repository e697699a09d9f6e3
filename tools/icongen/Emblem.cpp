// The emblem's drawing: the disc with its faint stars and rim, then the ship as layered strokes
// that fade outwards, which is what reads as neon at every size from 48 pixels up.
#include "tools/icongen/Emblem.h"

#include <cairo.h>

#include <array>

namespace {

struct Point {
    double x;
    double y;
};

// The ship's outline in units of the icon's size, pointing up, centred on the disc.
constexpr std::array<Point, 7> SHIP = {
    {{0.50, 0.17}, {0.71, 0.70}, {0.61, 0.64}, {0.50, 0.73}, {0.39, 0.64}, {0.29, 0.70}, {0.50, 0.17}}};
constexpr std::array<Point, 9> STARS = {{{0.24, 0.30},
                                         {0.78, 0.26},
                                         {0.70, 0.42},
                                         {0.20, 0.55},
                                         {0.83, 0.61},
                                         {0.33, 0.82},
                                         {0.66, 0.84},
                                         {0.40, 0.22},
                                         {0.58, 0.12}}};
constexpr double DISC_RADIUS = 0.47;
// Many wide, faint strokes under the outline add up to a glow that fades smoothly outwards.
constexpr int GLOW_LAYERS = 12;
constexpr double GLOW_STEP = 0.009;
constexpr double GLOW_ALPHA = 0.07;

void shipPath(cairo_t* cr, double size) {
    cairo_move_to(cr, SHIP[0].x * size, SHIP[0].y * size);
    for (const Point& p : SHIP)
        cairo_line_to(cr, p.x * size, p.y * size);
    cairo_close_path(cr);
}

void drawDisc(cairo_t* cr, double size) {
    const double centre = size / 2;
    cairo_pattern_t* fill =
        cairo_pattern_create_radial(centre, centre * 0.8, 0, centre, centre, DISC_RADIUS * size);
    cairo_pattern_add_color_stop_rgb(fill, 0.0, 0.27, 0.13, 0.62);
    cairo_pattern_add_color_stop_rgb(fill, 0.7, 0.11, 0.06, 0.36);
    cairo_pattern_add_color_stop_rgb(fill, 1.0, 0.04, 0.02, 0.18);
    cairo_arc(cr, centre, centre, DISC_RADIUS * size, 0, 2 * 3.14159265358979);
    cairo_set_source(cr, fill);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(fill);
    cairo_set_source_rgba(cr, 0.55, 0.35, 1.0, 0.9);
    cairo_set_line_width(cr, size * 0.018);
    cairo_stroke(cr);
}

void drawStars(cairo_t* cr, double size) {
    cairo_set_source_rgba(cr, 0.85, 0.85, 1.0, 0.7);
    for (const Point& star : STARS) {
        cairo_arc(cr, star.x * size, star.y * size, size * 0.007 + 0.4, 0, 2 * 3.14159265358979);
        cairo_fill(cr);
    }
}

void drawFlame(cairo_t* cr, double size) {
    cairo_move_to(cr, 0.45 * size, 0.71 * size);
    cairo_line_to(cr, 0.50 * size, 0.86 * size);
    cairo_line_to(cr, 0.55 * size, 0.71 * size);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 1.0, 0.35, 0.75, 0.6);
    cairo_set_line_width(cr, size * 0.03);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    cairo_set_source_rgb(cr, 1.0, 0.8, 0.95);
    cairo_fill(cr);
}

void drawShip(cairo_t* cr, double size) {
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (int layer = GLOW_LAYERS; layer > 0; --layer) {
        shipPath(cr, size);
        cairo_set_source_rgba(cr, 0.15, 1.0, 0.95, GLOW_ALPHA);
        cairo_set_line_width(cr, size * GLOW_STEP * layer);
        cairo_stroke(cr);
    }
    shipPath(cr, size);
    cairo_set_source_rgba(cr, 0.03, 0.08, 0.22, 0.92);
    cairo_fill(cr);
    shipPath(cr, size);
    cairo_set_source_rgb(cr, 0.88, 1.0, 1.0);
    cairo_set_line_width(cr, size * 0.014);
    cairo_stroke(cr);
}

} // namespace

void drawEmblem(cairo_t* cr, int size) {
    cairo_save(cr);
    const double s = size;
    drawDisc(cr, s);
    drawStars(cr, s);
    cairo_arc(cr, s / 2, s / 2, DISC_RADIUS * s, 0, 2 * 3.14159265358979);
    cairo_clip(cr); // the glow stays on the disc
    drawFlame(cr, s);
    drawShip(cr, s);
    cairo_restore(cr);
}
