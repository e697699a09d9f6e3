// The enemy sheets: twelve frames of one loop per kind, each frame haloed in its own colour.
#include "Art.h"
#include "BugArt.h"

#include <cmath>

// Turns an enemy kind into a finished sheet and holds the leg and eye shapes the bugs share.
// enemySheet picks a drawing function, runs it once per frame and blooms the result before the
// sheet is converted. A leg finds its knee from the first angle and length; the second angle is
// absolute, not relative to the first, and the stroke uses the caller's colour.
void jointedLeg(cairo_t* cr, double x, double y, double a1, double l1, double a2, double l2, double width) {
    const double kx = x + l1 * std::cos(a1);
    const double ky = y + l1 * std::sin(a1);
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, width);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, kx, ky);
    cairo_line_to(cr, kx + l2 * std::cos(a2), ky + l2 * std::sin(a2));
    cairo_stroke(cr);
    cairo_restore(cr);
}

void bugEyes(cairo_t* cr, double x, double y, double spread, double radius, double lookX, double lookY) {
    for (int side = -1; side <= 1; side += 2) {
        const double ex = x + side * spread;
        cairo_arc(cr, ex, y, radius, 0, TAU);
        setColour(cr, {1, 1, 0.95});
        cairo_fill(cr);
        // For a look of length 1 the pupil's far edge reaches 0.4 + 0.55 = 0.95 of the radius, so
        // it stays inside the white.
        cairo_arc(cr, ex + lookX * radius * 0.4, y + lookY * radius * 0.4, radius * 0.55, 0, TAU);
        setColour(cr, {0.05, 0.0, 0.15});
        cairo_fill(cr);
        cairo_arc(cr, ex - radius * 0.3, y - radius * 0.35, radius * 0.22, 0, TAU);
        setColour(cr, {1, 1, 1});
        cairo_fill(cr);
    }
}

Picture enemySheet(int kind) {
    using DrawBug = void (*)(cairo_t*, double);
    static const DrawBug BUGS[DataSet::ENEMY_KIND_COUNT] = {drawBeetle, drawDragonfly, drawSpider,
                                                            drawMantis, drawSplitter,  drawButterfly,
                                                            drawEater,  drawJelly,     drawCrab};
    // kind is used unchecked, so it must be a valid index, and the table order decides which bug
    // it means.
    const DrawBug drawBug = BUGS[kind];
    Canvas sheet = buildSheet(DataSet::ENEMY_FRAMES, [drawBug](Canvas& frame, int i) {
        // Phase stops one step short of 1, so the first frame is not repeated at the end of the
        // loop.
        drawBug(frame.cr(), i / static_cast<double>(DataSet::ENEMY_FRAMES.count));
        frame.bloom(3.5, 0.75);
    });
    return toPicture(sheet);
}
