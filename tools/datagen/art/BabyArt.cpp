// The holy baby, god of the outer space: a glowing cosmic infant body and its round, spinning head.
#include "Art.h"
#include "Draw.h"
#include "Noise.h"

#include <algorithm>
#include <cmath>

namespace {

const Rgb SKIN = {0.95, 0.6, 0.85};
const Rgb SKIN_DEEP = {0.45, 0.2, 0.7};
const Rgb HALO = {1.0, 0.85, 0.4};

// Fills the current path with cosmic skin: a lit gradient sprinkled with stars inside it.
void cosmicSkin(cairo_t* cr, double lightX, double lightY, double radius, uint32_t seed, int stars) {
    cairo_save(cr);
    cairo_clip_preserve(cr);
    cairo_pattern_t* skin =
        cairo_pattern_create_radial(lightX, lightY, radius * 0.05, lightX, lightY, radius);
    cairo_pattern_add_color_stop_rgb(skin, 0.0, 1.0, 0.9, 0.97);
    cairo_pattern_add_color_stop_rgb(skin, 0.4, SKIN.r, SKIN.g, SKIN.b);
    cairo_pattern_add_color_stop_rgb(skin, 1.0, SKIN_DEEP.r, SKIN_DEEP.g, SKIN_DEEP.b);
    cairo_set_source(cr, skin);
    cairo_fill(cr);
    cairo_pattern_destroy(skin);
    double x1, y1, x2, y2;
    cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
    Rng rng(seed);
    for (int i = 0; i < stars; ++i)
        glowDot(cr, rng.range(x1, x2), rng.range(y1, y2), rng.range(1.0, 3.5), {1, 1, 1},
                rng.range(0.3, 0.8));
    cairo_restore(cr);
}

struct Point {
    double x, y;
};

// A chubby limb along a curve from its root through a bend to its end, tapering from rootWidth to
// endWidth, with a round hand or foot at the end.
void limb(cairo_t* cr, Point root, Point bend, Point end, double rootWidth, double endWidth, uint32_t seed) {
    constexpr int STEPS = 24;
    Point left[STEPS + 1], right[STEPS + 1];
    for (int i = 0; i <= STEPS; ++i) {
        const double t = static_cast<double>(i) / STEPS, s = 1 - t;
        const Point p = {s * s * root.x + 2 * s * t * bend.x + t * t * end.x,
                         s * s * root.y + 2 * s * t * bend.y + t * t * end.y};
        const double dx = 2 * s * (bend.x - root.x) + 2 * t * (end.x - bend.x);
        const double dy = 2 * s * (bend.y - root.y) + 2 * t * (end.y - bend.y);
        const double length = std::max(1e-6, std::hypot(dx, dy));
        const double half = (rootWidth + (endWidth - rootWidth) * t) / 2;
        left[i] = {p.x - dy / length * half, p.y + dx / length * half};
        right[i] = {p.x + dy / length * half, p.y - dx / length * half};
    }
    cairo_move_to(cr, left[0].x, left[0].y);
    for (const Point& p : left)
        cairo_line_to(cr, p.x, p.y);
    for (int i = STEPS; i >= 0; --i)
        cairo_line_to(cr, right[i].x, right[i].y);
    cairo_close_path(cr);
    cosmicSkin(cr, bend.x - rootWidth * 0.3, bend.y - rootWidth * 0.3, rootWidth * 2.5, seed, 14);
    neonStroke(cr, {1, 0.7, 0.95}, 2.0, 0.8);
    cairo_new_path(cr);
    cairo_arc(cr, end.x, end.y, endWidth * 0.72, 0, TAU);
    cosmicSkin(cr, end.x - endWidth * 0.3, end.y - endWidth * 0.3, endWidth * 1.2, seed + 1, 4);
    neonStroke(cr, {1, 0.7, 0.95}, 2.0, 0.8);
    cairo_new_path(cr);
}

} // namespace

Picture babyBodyPicture() {
    // The head (320 wide, drawn 40 pixels in, at the same top) covers the top; the body shows below.
    Canvas canvas(400, 462);
    cairo_t* cr = canvas.cr();
    glowDot(cr, 200, 330, 200, {0.6, 0.3, 1.0}, 0.35);
    // Arms raised beside the head in blessing, legs folded as it sits on nothing.
    limb(cr, {130, 320}, {50, 330}, {55, 240}, 54, 38, 3);
    limb(cr, {270, 320}, {350, 330}, {345, 240}, 54, 38, 4);
    limb(cr, {165, 415}, {115, 462}, {80, 425}, 62, 42, 5);
    limb(cr, {235, 415}, {285, 462}, {320, 425}, 62, 42, 6);
    cairo_save(cr);
    cairo_translate(cr, 200, 360);
    cairo_scale(cr, 100, 95);
    cairo_arc(cr, 0, 0, 1, 0, TAU);
    cairo_restore(cr);
    cosmicSkin(cr, 165, 310, 160, 7, 40);
    neonStroke(cr, {1, 0.7, 0.95}, 2.5);
    cairo_new_path(cr);
    // A little glowing galaxy for a navel.
    for (int arm = 0; arm < 2; ++arm) {
        cairo_move_to(cr, 200, 380);
        for (int s = 1; s <= 20; ++s) {
            const double t = s / 20.0, a = arm * TAU / 2 + t * 5;
            cairo_line_to(cr, 200 + t * 22 * std::cos(a), 380 + t * 14 * std::sin(a));
        }
        neonStroke(cr, {1, 0.95, 0.7}, 2, 0.8);
        cairo_new_path(cr);
    }
    canvas.bloom(6, 0.7);
    return toPicture(canvas);
}

Picture babyHeadPicture() {
    Canvas canvas(320, 320);
    cairo_t* cr = canvas.cr();
    cairo_arc(cr, 160, 160, 150, 0, TAU);
    neonStroke(cr, HALO, 4, 0.9);
    cairo_new_path(cr);
    cairo_arc(cr, 160, 160, 140, 0, TAU);
    cosmicSkin(cr, 115, 105, 190, 8, 45);
    neonStroke(cr, {1, 0.75, 0.95}, 2.5);
    cairo_new_path(cr);
    // A curl of hair on top: the head is round, so this shows the spin.
    cairo_move_to(cr, 160, 24);
    cairo_curve_to(cr, 200, 10, 205, 55, 175, 55);
    cairo_curve_to(cr, 150, 55, 160, 35, 172, 38);
    neonStroke(cr, {1, 0.85, 0.5}, 5);
    cairo_new_path(cr);
    // Eyes that hold galaxies.
    for (int side = -1; side <= 1; side += 2) {
        const double ex = 160 + side * 50, ey = 150;
        cairo_save(cr);
        cairo_translate(cr, ex, ey);
        cairo_scale(cr, 26, 30);
        cairo_arc(cr, 0, 0, 1, 0, TAU);
        cairo_restore(cr);
        setColour(cr, {0.05, 0.0, 0.2});
        cairo_fill(cr);
        glowDot(cr, ex + 4, ey + 4, 18, {0.4, 0.6, 1.0}, 0.9);
        glowDot(cr, ex - 8, ey - 10, 7, {1, 1, 1}, 1.0);
    }
    for (int side = -1; side <= 1; side += 2)
        glowDot(cr, 160 + side * 85, 200, 24, {1, 0.35, 0.55}, 0.55);
    cairo_arc(cr, 160, 205, 30, 0.25 * TAU / 2, 0.75 * TAU / 2);
    neonStroke(cr, {0.6, 0.1, 0.35}, 4);
    cairo_new_path(cr);
    canvas.bloom(5, 0.6);
    return toPicture(canvas);
}
