// The nine space bugs, one drawing function each; phase runs 0 to 1 over one animation loop.
#pragma once

#include "Draw.h"

// Bug colours match the colours of their explosions in the game.
const Rgb BUG_GREEN = {0.25, 1.0, 0.35};
const Rgb BUG_LIME = {0.6, 1.0, 0.2};
const Rgb BUG_ORANGE = {1.0, 0.5, 0.15};
const Rgb BUG_YELLOW = {1.0, 0.92, 0.1};
const Rgb BUG_CYAN = {0.15, 0.95, 1.0};
const Rgb BUG_RED = {1.0, 0.15, 0.15};

void drawBeetle(cairo_t* cr, double phase);
void drawSpider(cairo_t* cr, double phase);
void drawCrab(cairo_t* cr, double phase);
void drawDragonfly(cairo_t* cr, double phase);
void drawMantis(cairo_t* cr, double phase);
void drawButterfly(cairo_t* cr, double phase);
void drawSplitter(cairo_t* cr, double phase);
void drawEater(cairo_t* cr, double phase);
void drawJelly(cairo_t* cr, double phase);

// A two-part leg from (x, y): the upper part at angle a1, the lower at a2 (radians).
void jointedLeg(cairo_t* cr, double x, double y, double a1, double l1, double a2, double l2, double width);
// Two glowing eyes either side of x, looking a little toward (lookX, lookY).
void bugEyes(cairo_t* cr, double x, double y, double spread, double radius, double lookX, double lookY);
