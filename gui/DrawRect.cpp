// One-pixel rectangle frames.
#include "gui/DrawRect.h"

#include "kit/Kit.h"

// (x1, y1) and (x2, y2) are opposite corners; the four edges share their end points, and the
// inside is left unfilled.
void drawRectOutline(KitGraphic& graphic, float x1, float y1, float x2, float y2, float r, float g, float b) {
    constexpr float opaque = 1.0f;
    graphic.strokeLine(x1, y1, x2, y1, r, g, b, opaque);
    graphic.strokeLine(x1, y1, x1, y2, r, g, b, opaque);
    graphic.strokeLine(x2, y1, x2, y2, r, g, b, opaque);
    graphic.strokeLine(x1, y2, x2, y2, r, g, b, opaque);
}
