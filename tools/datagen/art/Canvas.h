// A cairo drawing surface that owns its context, plus the glow and blur passes the art is built from.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <vector>

class Canvas {
  public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(Canvas&& other) noexcept;
    Canvas& operator=(Canvas&&) = delete;
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return context; }
    cairo_surface_t* surface() const { return target; }
    int width() const { return w; }
    int height() const { return h; }

    // Paints another canvas of any size with its top-left at (x, y).
    void paint(const Canvas& source, double x, double y, double alpha = 1.0,
               cairo_operator_t op = CAIRO_OPERATOR_OVER);
    // A soft copy: three box-blur passes of the premultiplied pixels. Wrapping blurs across the
    // edges as a tile would, so seamless tiles stay seamless.
    Canvas blurred(double radius, bool wrap = false) const;
    // The canvas under its own blurred copy: the neon halo every glowing thing gets.
    void bloom(double radius, double amount);

  private:
    cairo_surface_t* target;
    cairo_t* context;
    int w;
    int h;
};

// Straight-alpha RGBA bytes, as the picture files store them.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

// Unpremultiplies the canvas; no pixel keeps the key colour (255, 0, 255), which would load
// transparent.
Picture toPicture(const Canvas& canvas);
