// The few drawing idioms the whole art set is made of.
#include "Draw.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

// Colour arithmetic and the cairo idioms the pictures are built from, ending with the assembly of
// frames into a sheet. Ellipses, lines and neon strokes restore the caller's state, source colour
// included, while setColour and glowDot leave a new source behind. Shapes that fill or stroke take
// in the whole current path, so callers start with an empty one; neonStroke alone keeps the path,
// and its callers clear it. mix is linear and does not clamp: t = 0 gives a, t = 1 gives b.
Rgb mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// The edges must differ, or the division is by zero. With edges 2 and 6, x = 3 gives t = 0.25 and
// a result of about 0.156.
double smoothstep(double edge0, double edge1, double x) {
    const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

void shadePixels(Canvas& canvas, const std::function<Rgba(int x, int y)>& shade) {
    cairo_surface_flush(canvas.surface());
    uint8_t* data = cairo_image_surface_get_data(canvas.surface());
    const int stride = cairo_image_surface_get_stride(canvas.surface());
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x) {
            const Rgba c = shade(x, y);
            const double alpha = std::clamp(c.alpha, 0.0, 1.0);
            // Cairo keeps premultiplied pixels.
            auto byte = [alpha](double v) {
                // Colour is multiplied by alpha before rounding: 0.5 at alpha 0.5 is stored as 64,
                // beside an alpha byte of 128.
                return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * alpha * 255));
            };
            const uint32_t pixel = static_cast<uint32_t>(std::lround(alpha * 255)) << 24 |
                                   byte(c.colour.r) << 16 | byte(c.colour.g) << 8 | byte(c.colour.b);
            std::copy_n(reinterpret_cast<const uint8_t*>(&pixel), 4,
                        data + static_cast<std::ptrdiff_t>(y) * stride + x * 4);
        }
    // Tells cairo that the pixels changed behind its back, so that later painting from this
    // surface uses them.
    cairo_surface_mark_dirty(canvas.surface());
}

void setColour(cairo_t* cr, Rgb c, double alpha) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

void shadedEllipse(cairo_t* cr, double cx, double cy, double rx, double ry, Rgb base, double alpha) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // Gradient and circle are both set in unit space, so the shading stretches with the body.
    // Neither radius may be 0, since cairo rejects a matrix that cannot be inverted.
    cairo_scale(cr, rx, ry);
    cairo_pattern_t* shade = cairo_pattern_create_radial(-0.35, -0.4, 0.05, 0, 0, 1.0);
    const Rgb highlight = mix(base, {1, 1, 1}, 0.7);
    const Rgb rim = mix(base, {0.02, 0.0, 0.08}, 0.65);
    cairo_pattern_add_color_stop_rgba(shade, 0.0, highlight.r, highlight.g, highlight.b, alpha);
    cairo_pattern_add_color_stop_rgba(shade, 0.45, base.r, base.g, base.b, alpha);
    cairo_pattern_add_color_stop_rgba(shade, 1.0, rim.r, rim.g, rim.b, alpha);
    cairo_arc(cr, 0, 0, 1, 0, TAU);
    cairo_set_source(cr, shade);
    cairo_fill(cr);
    cairo_pattern_destroy(shade);
    cairo_restore(cr);
}

void neonStroke(cairo_t* cr, Rgb c, double width, double alpha) {
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The passes run from widest to narrowest, because a later wide one would cover the core. For
    // width 2 they are 5.2, 2 and 0.8 wide.
    setColour(cr, c, 0.25 * alpha);
    cairo_set_line_width(cr, width * 2.6);
    cairo_stroke_preserve(cr);
    setColour(cr, c, alpha);
    cairo_set_line_width(cr, width);
    cairo_stroke_preserve(cr);
    setColour(cr, mix(c, {1, 1, 1}, 0.75), alpha);
    cairo_set_line_width(cr, width * 0.4);
    cairo_stroke_preserve(cr);
    cairo_restore(cr);
}

void line(cairo_t* cr, double x1, double y1, double x2, double y2, double width) {
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, width);
    cairo_move_to(cr, x1, y1);
    cairo_line_to(cr, x2, y2);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void glowDot(cairo_t* cr, double cx, double cy, double radius, Rgb c, double alpha) {
    cairo_pattern_t* light = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
    const Rgb hot = mix(c, {1, 1, 1}, 0.8);
    cairo_pattern_add_color_stop_rgba(light, 0.0, hot.r, hot.g, hot.b, alpha);
    cairo_pattern_add_color_stop_rgba(light, 0.3, c.r, c.g, c.b, alpha * 0.6);
    // Alpha reaches 0 exactly at the radius of the filled circle, so the light has no visible rim.
    cairo_pattern_add_color_stop_rgba(light, 1.0, c.r, c.g, c.b, 0);
    cairo_set_source(cr, light);
    cairo_arc(cr, cx, cy, radius, 0, TAU);
    cairo_fill(cr);
    cairo_pattern_destroy(light);
}

Canvas buildSheet(const DataSet::Frames& frames,
                  const std::function<void(Canvas& frame, int index)>& drawFrame) {
    Canvas sheet(frames.sheetWidth(), frames.sheetHeight());
    for (int i = 0; i < frames.count; ++i) {
        // A fresh canvas starts transparent and ends at the frame's border, so a halo cannot spill
        // into the neighbouring frame, and drawFrame can use the same coordinates for each index.
        Canvas frame(frames.width, frames.height);
        drawFrame(frame, i);
        sheet.paint(frame, frames.left(i), frames.top(i));
    }
    return sheet;
}
