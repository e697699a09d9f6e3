// Cairo surfaces with the blur that gives the art its glow, and the conversion to picture bytes.
#include "Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

// Owns a cairo image surface with its context, and turns finished drawings into plain picture
// bytes. A bloom takes a blurred and a sharp copy, clears the canvas and lays the two back in that
// order; the blur runs boxLine over rows and columns of raw pixels. Code that touches those pixels
// flushes the surface first and, after writing, marks it dirty, or cairo could work from stale
// contents. The context is created from target, so target has to stay declared before it.
Canvas::Canvas(int width, int height)
    : target(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)), context(cairo_create(target)),
      w(width), h(height) {}

// A moved-from canvas holds null in both members, and the checks let it be destroyed without
// releasing what now belongs to another.
Canvas::~Canvas() {
    if (context) cairo_destroy(context);
    if (target) cairo_surface_destroy(target);
}

// Taking the pointers and leaving null keeps one owner for each. The old object keeps its size but
// has nothing left to draw on.
Canvas::Canvas(Canvas&& other) noexcept
    : target(std::exchange(other.target, nullptr)), context(std::exchange(other.context, nullptr)),
      w(other.w), h(other.h) {}

// The position goes through the context's current matrix, so any scaling must be undone before the
// call. Save and restore keep the operator and source from leaking into later drawing.
void Canvas::paint(const Canvas& source, double x, double y, double alpha, cairo_operator_t op) {
    cairo_surface_flush(source.target);
    cairo_save(context);
    cairo_set_operator(context, op);
    cairo_set_source_surface(context, source.target, x, y);
    cairo_paint_with_alpha(context, alpha);
    cairo_restore(context);
}

namespace {

// One box pass over a line of premultiplied channels, in place, with a sliding sum.
void boxLine(uint8_t* line, int count, int stride, int radius, bool wrap, std::vector<int>& scratch) {
    scratch.assign(static_cast<size_t>(count) * 4, 0);
    auto at = [&](int i, int c) -> int {
        // The remainder of a negative index is negative in C++, hence the second step: with count
        // 64, -3 becomes 61. Without wrapping, pixels outside count as transparent, so the blur
        // fades at the edges.
        if (wrap)
            i = ((i % count) + count) % count;
        else if (i < 0 || i >= count)
            return 0;
        return line[static_cast<ptrdiff_t>(i) * stride + c];
    };
    const int span = 2 * radius + 1;
    for (int c = 0; c < 4; ++c) {
        int sum = 0;
        for (int i = -radius; i <= radius; ++i)
            sum += at(i, c);
        for (int i = 0; i < count; ++i) {
            scratch[static_cast<size_t>(i) * 4 + c] = sum;
            // Slides the window by adding the entering pixel and dropping the leaving one, so the
            // cost does not grow with the radius. With radius 1, the values 0 0 90 0 0 give sums 0
            // 90 90 90 0, and dividing by 3 leaves 0 30 30 30 0.
            sum += at(i + radius + 1, c) - at(i - radius, c);
        }
    }
    // Results go back only after the sums are done, because the window still reads old pixels
    // behind i. Adding span / 2 rounds to nearest, and the same rounding in all channels keeps
    // colour from exceeding alpha.
    for (int i = 0; i < count; ++i)
        for (int c = 0; c < 4; ++c)
            line[static_cast<ptrdiff_t>(i) * stride + c] =
                static_cast<uint8_t>((scratch[static_cast<size_t>(i) * 4 + c] + span / 2) / span);
}

} // namespace

// Works on a copy, leaving this canvas as it was. A radius of 3 or 3.5 both round to a box
// reaching 2 pixels each way; the minimum is 1, so even a radius of 0 softens a little.
Canvas Canvas::blurred(double radius, bool wrap) const {
    Canvas copy(w, h);
    copy.paint(*this, 0, 0, 1.0, CAIRO_OPERATOR_SOURCE);
    cairo_surface_flush(copy.target);
    uint8_t* data = cairo_image_surface_get_data(copy.target);
    const int stride = cairo_image_surface_get_stride(copy.target);
    // Three box passes of this width approximate a Gaussian of the given radius.
    const int box = std::max(1, static_cast<int>(std::lround(radius * 0.58)));
    std::vector<int> scratch;
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < h; ++y)
            boxLine(data + static_cast<ptrdiff_t>(y) * stride, w, 4, box, wrap, scratch);
        // The same routine handles columns by stepping a whole stride between pixels.
        for (int x = 0; x < w; ++x)
            boxLine(data + static_cast<ptrdiff_t>(x) * 4, h, stride, box, wrap, scratch);
    }
    cairo_surface_mark_dirty(copy.target);
    return copy;
}

void Canvas::bloom(double radius, double amount) {
    Canvas glow = blurred(radius);
    // Both copies must exist before the clear below, which wipes the original.
    Canvas sharp(w, h);
    sharp.paint(*this, 0, 0, 1.0, CAIRO_OPERATOR_SOURCE);
    cairo_save(context);
    cairo_set_operator(context, CAIRO_OPERATOR_CLEAR);
    cairo_paint(context);
    cairo_restore(context);
    // The halo goes under the shape twice over, brightening where it overlaps itself.
    paint(glow, 0, 0, std::min(1.0, amount));
    // An amount of 1.4 paints the halo once in full and adds it again at 0.4; up to 1 there is a
    // single pass.
    if (amount > 1.0) paint(glow, 0, 0, amount - 1.0, CAIRO_OPERATOR_ADD);
    paint(sharp, 0, 0);
}

Picture toPicture(const Canvas& canvas) {
    cairo_surface_flush(canvas.surface());
    const uint8_t* data = cairo_image_surface_get_data(canvas.surface());
    const int stride = cairo_image_surface_get_stride(canvas.surface());
    Picture picture{canvas.width(), canvas.height(), {}};
    picture.rgba.resize(static_cast<size_t>(picture.width) * picture.height * 4);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            uint32_t pixel;
            // ARGB32 pixels are 32-bit words in native byte order, so reading a whole word lets
            // the shifts below work on any machine.
            std::copy_n(data + static_cast<ptrdiff_t>(y) * stride + x * 4, 4,
                        reinterpret_cast<uint8_t*>(&pixel));
            const int a = static_cast<int>(pixel >> 24);
            // Divides alpha back out with rounding: 64 at alpha 128 becomes 128. Alpha 0 gives
            // black and avoids dividing by zero.
            auto straight = [a](uint32_t premultiplied) {
                return a == 0 ? 0 : std::min(255, (static_cast<int>(premultiplied & 255) * 255 + a / 2) / a);
            };
            uint8_t* out = &picture.rgba[(static_cast<size_t>(y) * picture.width + x) * 4];
            out[0] = static_cast<uint8_t>(straight(pixel >> 16));
            out[1] = static_cast<uint8_t>(straight(pixel >> 8));
            out[2] = static_cast<uint8_t>(straight(pixel));
            out[3] = static_cast<uint8_t>(a);
            // Tested on the straightened bytes, since those are what is stored; one step of green
            // is too small to see.
            if (out[0] == 255 && out[1] == 0 && out[2] == 255) out[1] = 1;
        }
    }
    return picture;
}
