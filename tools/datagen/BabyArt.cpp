// The holy baby, god of the outer space: a glowing cosmic infant body and its round, spinning head.
#include "Art.h"
#include "Draw.h"
#include "Noise.h"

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

void limb(cairo_t* cr, double x1, double y1, double x2, double y2, double width, uint32_t seed) {
    // A capsule from one end to the other.
    const double length = std::hypot(x2 - x1, y2 - y1);
    cairo_save(cr);
    cairo_translate(cr, x1, y1);
    cairo_rotate(cr, std::atan2(y2 - y1, x2 - x1));
    cairo_arc(cr, 0, 0, width / 2, TAU / 4, TAU * 0.75);
    cairo_arc(cr, length, 0, width / 2, -TAU / 4, TAU / 4);
    cairo_close_path(cr);
    cairo_restore(cr);
    cosmicSkin(cr, (x1 + x2) / 2 - width * 0.3, (y1 + y2) / 2 - width * 0.3, width * 1.5, seed, 12);
    neonStroke(cr, {1, 0.7, 0.95}, 2.0, 0.8);
    cairo_new_path(cr);
    cairo_arc(cr, x2, y2, width * 0.62, 0, TAU);
    cosmicSkin(cr, x2 - width * 0.2, y2 - width * 0.2, width * 0.8, seed + 1, 3);
    neonStroke(cr, {1, 0.7, 0.95}, 2.0, 0.8);
    cairo_new_path(cr);
}

} // namespace

Picture babyBodyPicture() {
    // The head (320 wide, drawn 40 pixels in, at the same top) covers the top; the body shows below.
    Canvas canvas(400, 462);
    cairo_t* cr = canvas.cr();
    glowDot(cr, 200, 330, 200, {0.6, 0.3, 1.0}, 0.35);
    limb(cr, 130, 300, 45, 215, 52, 3);
    limb(cr, 270, 300, 355, 215, 52, 4);
    limb(cr, 160, 400, 130, 432, 62, 5);
    limb(cr, 240, 400, 270, 432, 62, 6);
    cairo_save(cr);
    cairo_translate(cr, 200, 335);
    cairo_scale(cr, 105, 100);
    cairo_arc(cr, 0, 0, 1, 0, TAU);
    cairo_restore(cr);
    cosmicSkin(cr, 165, 300, 150, 7, 40);
    neonStroke(cr, {1, 0.7, 0.95}, 2.5);
    cairo_new_path(cr);
    // A little glowing galaxy for a navel.
    for (int arm = 0; arm < 2; ++arm) {
        cairo_move_to(cr, 200, 360);
        for (int s = 1; s <= 20; ++s) {
            const double t = s / 20.0, a = arm * TAU / 2 + t * 5;
            cairo_line_to(cr, 200 + t * 22 * std::cos(a), 360 + t * 14 * std::sin(a));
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
