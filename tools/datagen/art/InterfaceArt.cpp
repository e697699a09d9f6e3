// The menu's and the game's interface pictures: title, buttons, slider knob, arrow and crosshair.
#include "Art.h"
#include "Draw.h"

#include <cmath>

namespace {

const Rgb NEON_CYAN = {0.2, 0.9, 1.0};
const Rgb NEON_PINK = {1.0, 0.3, 0.75};

// The title's letters as strokes of polylines in a 60 x 80 box.
struct Stroke {
    // How many of the five point slots are in use; the rest are zero and must not be drawn.
    int count;
    double points[5][2];
};
// A letter uses the first `strokes` entries of parts; a count of 0 selects the ellipse in
// titleLetters.
struct Letter {
    int strokes;
    Stroke parts[3];
};

// "VORTANE" letter by letter; the O has no strokes: it is drawn as an ellipse.
const Letter TITLE[7] = {
    {1, {{3, {{0, 0}, {30, 80}, {60, 0}}}}},
    {0, {}},
    {2, {{5, {{0, 80}, {0, 0}, {44, 0}, {58, 20}, {44, 40}}}, {3, {{0, 40}, {44, 40}, {60, 80}}}}},
    {2, {{2, {{0, 0}, {60, 0}}}, {2, {{30, 0}, {30, 80}}}}},
    {2, {{3, {{0, 80}, {30, 0}, {60, 80}}}, {2, {{13, 52}, {47, 52}}}}},
    {1, {{4, {{0, 80}, {0, 0}, {60, 80}, {60, 0}}}}},
    {2, {{4, {{60, 0}, {0, 0}, {0, 80}, {60, 80}}}, {2, {{0, 40}, {44, 40}}}}},
};
// The 60-wide letter box plus a gap of 12.
constexpr double LETTER_ADVANCE = 72;

// Only adds the letters to the current path and paints nothing, so the caller can stroke the same
// outline several times.
void titleLetters(cairo_t* cr, double x, double y) {
    for (const Letter& letter : TITLE) {
        if (letter.strokes == 0) {
            // Without a new sub-path, cairo would draw a line from the end of the previous letter
            // to the start of the arc.
            cairo_new_sub_path(cr);
            cairo_save(cr);
            cairo_translate(cr, x + 30, y + 40);
            cairo_scale(cr, 30, 40);
            cairo_arc(cr, 0, 0, 1, 0, TAU);
            // The path stays an ellipse, but the uneven scale must be gone before the stroke or
            // the pen would be stretched with it.
            cairo_restore(cr);
        }
        for (int s = 0; s < letter.strokes; ++s) {
            const Stroke& stroke = letter.parts[s];
            cairo_move_to(cr, x + stroke.points[0][0], y + stroke.points[0][1]);
            for (int i = 1; i < stroke.count; ++i)
                cairo_line_to(cr, x + stroke.points[i][0], y + stroke.points[i][1]);
        }
        x += LETTER_ADVANCE;
    }
}

} // namespace

// Strokes one path three times, wide to narrow, so each layer leaves a rim of the one below. Seven
// letters take 6 * 72 + 60 = 492 pixels, which leaves 26 on either side of the 544 and 24 above
// and below the 80-high letters.
Picture titlePicture() {
    // Room around the letters for their glow to fade out before the edge.
    Canvas canvas(544, 128);
    cairo_t* cr = canvas.cr();
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    titleLetters(cr, 26, 24);
    // A dark body, a chrome gradient, then the neon edge.
    setColour(cr, {0.05, 0.0, 0.15}, 0.9);
    // Three pixels wider on each side than the chrome stroke of 11, which leaves a dark border
    // round it.
    cairo_set_line_width(cr, 17);
    cairo_stroke_preserve(cr);
    // The gradient covers exactly the letters' height, y 24 to 104. The close stops at 0.48 and
    // 0.52 turn cyan to purple between y 62.4 and 65.6, which gives the hard horizon of chrome.
    cairo_pattern_t* chrome = cairo_pattern_create_linear(0, 24, 0, 104);
    cairo_pattern_add_color_stop_rgb(chrome, 0.0, 0.85, 0.95, 1.0);
    cairo_pattern_add_color_stop_rgb(chrome, 0.48, NEON_CYAN.r, NEON_CYAN.g, NEON_CYAN.b);
    cairo_pattern_add_color_stop_rgb(chrome, 0.52, 0.55, 0.15, 0.85);
    cairo_pattern_add_color_stop_rgb(chrome, 1.0, NEON_PINK.r, NEON_PINK.g, NEON_PINK.b);
    cairo_set_source(cr, chrome);
    cairo_set_line_width(cr, 11);
    cairo_stroke_preserve(cr);
    cairo_pattern_destroy(chrome);
    setColour(cr, {1, 1, 1}, 0.85);
    cairo_set_line_width(cr, 2.5);
    // The last stroke does not preserve the path, so nothing is left on the context.
    cairo_stroke(cr);
    canvas.bloom(7, 1.2);
    return toPicture(canvas);
}

Picture buttonStrips() {
    // The idle strip (rows 0-29) and the hover strip (rows 32-61); white labels go over them.
    Canvas canvas(256, 64);
    for (int hover = 0; hover < 2; ++hover) {
        // Each strip gets its own 30-row canvas, so its glow is cut off there and cannot spill
        // into the other strip; rows 30 and 31 between them stay empty.
        Canvas strip(256, 30);
        cairo_t* s = strip.cr();
        const Rgb edge = hover ? NEON_PINK : NEON_CYAN;
        const double r = 11;
        cairo_new_sub_path(s);
        // Four quarter turns clockwise from the top-left corner; cairo joins each arc to the next
        // with a straight side. The body spans x 3 to 253 and y 3 to 27, so a radius of 11 leaves
        // 2 pixels of straight edge at each end.
        cairo_arc(s, 3 + r, 3 + r, r, TAU / 2, TAU * 0.75);
        cairo_arc(s, 253 - r, 3 + r, r, TAU * 0.75, TAU);
        cairo_arc(s, 253 - r, 27 - r, r, 0, TAU / 4);
        cairo_arc(s, 3 + r, 27 - r, r, TAU / 4, TAU / 2);
        cairo_close_path(s);
        cairo_pattern_t* glass = cairo_pattern_create_linear(0, 3, 0, 27);
        const Rgb top = hover ? Rgb{0.45, 0.15, 0.55} : Rgb{0.12, 0.12, 0.4};
        const Rgb bottom = hover ? Rgb{0.2, 0.03, 0.3} : Rgb{0.03, 0.03, 0.15};
        cairo_pattern_add_color_stop_rgba(glass, 0.0, top.r, top.g, top.b, 0.92);
        cairo_pattern_add_color_stop_rgba(glass, 1.0, bottom.r, bottom.g, bottom.b, 0.92);
        cairo_set_source(s, glass);
        cairo_fill_preserve(s);
        cairo_pattern_destroy(glass);
        neonStroke(s, edge, 1.6);
        cairo_new_path(s);
        strip.bloom(2, 0.7);
        canvas.paint(strip, 0, hover * 32);
    }
    return toPicture(canvas);
}

Picture sliderKnob() {
    Canvas canvas(16, 26);
    cairo_t* cr = canvas.cr();
    cairo_new_sub_path(cr);
    // The upper half circle runs from left over the top to the right, the lower one from right to
    // left. The second arc adds the right side by its joining line and the closing adds the left,
    // which makes a capsule from y 2.5 to 23.5.
    cairo_arc(cr, 8, 8, 5.5, TAU / 2, TAU);
    cairo_arc(cr, 8, 18, 5.5, 0, TAU / 2);
    cairo_close_path(cr);
    cairo_pattern_t* knob = cairo_pattern_create_linear(2, 0, 14, 0);
    cairo_pattern_add_color_stop_rgb(knob, 0.0, 0.5, 0.8, 1.0);
    cairo_pattern_add_color_stop_rgb(knob, 0.5, 0.15, 0.4, 1.0);
    cairo_pattern_add_color_stop_rgb(knob, 1.0, 0.05, 0.1, 0.5);
    cairo_set_source(cr, knob);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(knob);
    neonStroke(cr, {0.5, 0.85, 1.0}, 1.2);
    cairo_new_path(cr);
    canvas.bloom(2, 0.6);
    return toPicture(canvas);
}

Picture arrowPicture() {
    // The tip is the hot spot, at the top-left corner.
    Canvas canvas(32, 32);
    cairo_t* cr = canvas.cr();
    // The point sits 1.5 pixels in, so the outline, 0.6 to each side of the path, still fits on
    // the canvas.
    cairo_move_to(cr, 1.5, 1.5);
    cairo_line_to(cr, 1.5, 24);
    cairo_line_to(cr, 7.5, 18.5);
    cairo_line_to(cr, 12, 28);
    cairo_line_to(cr, 16, 26);
    cairo_line_to(cr, 11.5, 17);
    cairo_line_to(cr, 19.5, 16.5);
    cairo_close_path(cr);
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, 0, 16, 26);
    cairo_pattern_add_color_stop_rgb(fill, 0.0, 0.9, 1.0, 1.0);
    cairo_pattern_add_color_stop_rgb(fill, 1.0, 0.2, 0.5, 0.9);
    cairo_set_source(cr, fill);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(fill);
    setColour(cr, {0.05, 0.0, 0.2});
    cairo_set_line_width(cr, 1.2);
    // A round join ends the outline 0.6 pixels from the sharp tip, where a mitred one would reach
    // further out and shift the visible point.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    // Unlike the other pictures here this one gets no bloom, so its dark outline stays crisp.
    return toPicture(canvas);
}

Picture crosshairPicture() {
    // Drawn additively, so it is light on transparency and glows over anything.
    Canvas canvas(32, 32);
    cairo_t* cr = canvas.cr();
    const Rgb sight = {0.35, 1.0, 0.55};
    cairo_arc(cr, 16, 16, 9.5, 0, TAU);
    neonStroke(cr, sight, 1.5);
    // Drops the ring, or the second neon stroke below could draw it again.
    cairo_new_path(cr);
    for (int i = 0; i < 4; ++i) {
        const double a = i * TAU / 4;
        // Each tick runs from radius 5 to 14, crossing the ring at 9.5 and leaving the middle free
        // for the dot. Starting each with a move keeps the four apart, so one stroke can draw them
        // together.
        cairo_move_to(cr, 16 + 5 * std::cos(a), 16 + 5 * std::sin(a));
        cairo_line_to(cr, 16 + 14 * std::cos(a), 16 + 14 * std::sin(a));
    }
    neonStroke(cr, sight, 1.4);
    cairo_new_path(cr);
    glowDot(cr, 16, 16, 2.5, {1, 1, 1}, 1.0);
    canvas.bloom(2, 0.6);
    return toPicture(canvas);
}
