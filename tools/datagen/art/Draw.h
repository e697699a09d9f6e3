// Drawing helpers shared by every picture: colours, shaded bodies, glowing lines and sheets.
#pragma once

#include "Canvas.h"
#include "base/DataSet.h"

#include <functional>

constexpr double TAU = 6.283185307179586;

struct Rgb {
    double r, g, b;
};

// A colour with straight alpha, as a shader of single pixels gives it.
struct Rgba {
    Rgb colour;
    double alpha;
};

Rgb mix(Rgb a, Rgb b, double t);
double smoothstep(double edge0, double edge1, double x);
// Sets every pixel of the canvas to what shade gives for its column and row, clamped to [0, 1].
void shadePixels(Canvas& canvas, const std::function<Rgba(int x, int y)>& shade);
void setColour(cairo_t* cr, Rgb c, double alpha = 1.0);
// A body lit from the upper left: bright highlight, the base colour, a dark rim.
void shadedEllipse(cairo_t* cr, double cx, double cy, double rx, double ry, Rgb base, double alpha = 1.0);
// Strokes the current path (keeping it) as a neon tube: a wide faint halo and a hot white core.
void neonStroke(cairo_t* cr, Rgb c, double width, double alpha = 1.0);
// A line from (x1, y1) to (x2, y2) with round ends.
void line(cairo_t* cr, double x1, double y1, double x2, double y2, double width);
// A soft round light, brightest in the middle.
void glowDot(cairo_t* cr, double cx, double cy, double radius, Rgb c, double alpha = 1.0);

// Builds a sheet cut as the game cuts it, each frame drawn alone into its own canvas.
Canvas buildSheet(const DataSet::Frames& frames,
                  const std::function<void(Canvas& frame, int index)>& drawFrame);
