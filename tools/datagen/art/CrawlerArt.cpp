// The legged bugs: the beetle, the spider, the crab and the mantis, all walking on the spot.
#include "BugArt.h"

#include <cmath>

// Draws four walking bugs, with limbs laid down before the bodies that cover their roots. Limbs go
// through jointedLeg or line, which use the current colour, so a colour is set before each group.
// Angles grow clockwise on screen because y points down, and a left leg takes half a turn minus
// the right leg's angle. Motion comes from sines and cosines of whole multiples of the phase
// angle, so phase 1 gives the same picture as phase 0.
void drawBeetle(cairo_t* cr, double phase) {
    const double walk = std::sin(phase * TAU);
    setColour(cr, mix(BUG_GREEN, {0, 0.2, 0.1}, 0.3));
    // Tripod gait: legs 0 and 2 of one side swing with leg 1 of the other.
    for (int side = -1; side <= 1; side += 2)
        for (int leg = 0; leg < 3; ++leg) {
            const double swing = 0.35 * walk * ((leg % 2 == 0) == (side < 0) ? 1 : -1);
            const double base = (leg - 1) * 0.65 + swing;
            const double a = side < 0 ? TAU / 2 - base : base;
            jointedLeg(cr, 32 + side * 8, 32 + (leg - 1) * 8, a, 11, a + side * 0.8, 8, 2.2);
        }
    const double antenna = 0.15 * std::sin(phase * TAU * 2);
    setColour(cr, BUG_GREEN);
    jointedLeg(cr, 29, 14, -2.0 - antenna, 7, -2.4 - antenna, 5, 1.4);
    jointedLeg(cr, 35, 14, -1.14 + antenna, 7, -0.74 + antenna, 5, 1.4);
    shadedEllipse(cr, 32, 17, 7, 6, mix(BUG_GREEN, {0, 0, 0}, 0.35));
    shadedEllipse(cr, 32, 35, 14, 17, BUG_GREEN);
    // The split between the wing cases and two glowing spots on them.
    setColour(cr, {0.0, 0.25, 0.1}, 0.9);
    line(cr, 32, 20, 32, 51, 1.5);
    glowDot(cr, 25.5, 38, 4, {0.8, 1, 0.6}, 0.9);
    glowDot(cr, 38.5, 38, 4, {0.8, 1, 0.6}, 0.9);
    bugEyes(cr, 32, 15, 3.5, 2.4, 0, -1);
}

void drawSpider(cairo_t* cr, double phase) {
    // Eight thin legs, knees raised, stepping in a wave that runs from front to back.
    setColour(cr, mix(BUG_ORANGE, {1, 0.8, 0.4}, 0.2));
    for (int side = -1; side <= 1; side += 2)
        for (int leg = 0; leg < 4; ++leg) {
            // Each leg is 1.6 radians ahead of the one before it, and the right side is half a
            // turn from the left, so opposite legs swing in opposite directions.
            const double wave = 0.16 * std::sin(phase * TAU + leg * 1.6 + (side > 0 ? TAU / 2 : 0));
            const double base = -1.0 + leg * 0.62 + wave;
            // Lifting the upper part and dropping the lower one puts the knee above the straight
            // line. At rest the front leg has -1.55 and -0.25, the rear leg 0.31 and 1.61.
            const double upper = base - 0.55, lower = base + 0.75;
            auto mirrored = [side](double a) { return side > 0 ? a : TAU / 2 - a; };
            jointedLeg(cr, 32 + side * 4, 27 + leg * 1.5, mirrored(upper), 12, mirrored(lower), 13, 1.7);
        }
    shadedEllipse(cr, 32, 40, 12, 13, BUG_ORANGE);
    // A glowing hourglass on the back.
    cairo_move_to(cr, 28, 35);
    cairo_line_to(cr, 36, 35);
    // Going to the lower left instead of the lower right makes the outline cross itself at (32,
    // 40.5), which gives the two triangles.
    cairo_line_to(cr, 28, 46);
    cairo_line_to(cr, 36, 46);
    cairo_close_path(cr);
    setColour(cr, {1, 0.95, 0.5}, 0.9);
    cairo_fill(cr);
    shadedEllipse(cr, 32, 24, 7.5, 7, mix(BUG_ORANGE, {0.4, 0, 0}, 0.35));
    // Brightest at phase 0, dimmest halfway; the eyes' alpha moves between 1.0 and 0.6.
    const double blink = 0.5 + 0.5 * std::cos(phase * TAU);
    for (int i = 0; i < 4; ++i)
        glowDot(cr, 28 + i * 2.7, 21 + (i == 0 || i == 3 ? 1 : 0), 1.8, {1, 0.2, 0.1}, 0.6 + 0.4 * blink);
}

void drawCrab(cairo_t* cr, double phase) {
    const double snap = 0.5 + 0.5 * std::sin(phase * TAU);
    setColour(cr, mix(BUG_RED, {0.2, 0, 0.1}, 0.3));
    for (int side = -1; side <= 1; side += 2)
        for (int leg = 0; leg < 3; ++leg) {
            // The legs step twice per loop while the claws snap once. The offsets of 2.1 per leg
            // and 1.5 for the right side keep them from moving together.
            const double step = 0.25 * std::sin(phase * TAU * 2 + leg * 2.1 + (side > 0 ? 1.5 : 0));
            const double base = 0.35 + leg * 0.45 + step;
            const double a = side < 0 ? TAU / 2 - base : base;
            jointedLeg(cr, 32 + side * 10, 38 + leg * 3, a, 10, a + side * 1.0, 8, 2.4);
        }
    // Claws on their arms, the pincers opening and shutting.
    for (int side = -1; side <= 1; side += 2) {
        const double cx = 32 + side * 17, cy = 19;
        // Set again for each claw, because the fingers of the previous one left their lighter
        // colour behind.
        setColour(cr, mix(BUG_RED, {0.2, 0, 0.1}, 0.2));
        line(cr, 32 + side * 9, 33, cx, cy + 3, 3.5);
        const double open = 0.15 + 0.45 * snap;
        for (int finger = -1; finger <= 1; finger += 2) {
            // A quarter turn back points straight up, and the fingers lean 0.15 to 0.6 radians to
            // either side of it.
            const double a = -TAU / 4 + finger * open;
            setColour(cr, mix(BUG_RED, {1, 0.8, 0.7}, 0.25));
            line(cr, cx, cy, cx + 10 * std::cos(a), cy + 10 * std::sin(a), 3.6);
        }
        // Drawn after the arm and fingers to cover the place where they meet.
        shadedEllipse(cr, cx, cy + 1, 5, 5.5, BUG_RED);
    }
    shadedEllipse(cr, 32, 38, 16, 12, BUG_RED);
    setColour(cr, {1, 0.6, 0.5}, 0.6);
    // The upper ends are 10 apart and the lower ends 8, so the outer lines lean inward: 22 to 24,
    // 32 to 32, 42 to 40.
    for (int i = 0; i < 3; ++i)
        line(cr, 22 + i * 10, 34, 24 + i * 8, 44, 1.2);
    bugEyes(cr, 32, 27, 5, 2.6, 0, -1);
}

void drawMantis(cairo_t* cr, double phase) {
    const double sway = std::sin(phase * TAU);
    setColour(cr, mix(BUG_GREEN, {0, 0.15, 0.1}, 0.35));
    for (int side = -1; side <= 1; side += 2)
        for (int leg = 0; leg < 2; ++leg) {
            const double base = 0.5 + leg * 0.7 + 0.15 * std::sin(phase * TAU + leg + side);
            const double a = side < 0 ? TAU / 2 - base : base;
            // The thigh is raised by 0.3 and the shin dropped by 0.9; multiplying by side makes
            // the bend a mirror image on the left.
            jointedLeg(cr, 32 + side * 3, 38 + leg * 5, a - side * 0.3, 12, a + side * 0.9, 9, 1.8);
        }
    shadedEllipse(cr, 32, 47, 6.5, 12, mix(BUG_GREEN, {0.4, 1, 0.4}, 0.2));
    shadedEllipse(cr, 32, 31, 3.5, 9, BUG_GREEN);
    // The folded hunting arms, raised and lowered.
    setColour(cr, BUG_GREEN);
    for (int side = -1; side <= 1; side += 2) {
        // side is multiplied in again below and cancels, so both upper arms turn the same way. At
        // sway 1 the right one leans 0.8 from upright and the left one 0.3.
        const double lift = 0.25 * sway * side;
        jointedLeg(cr, 32 + side * 3, 26, -TAU / 4 + side * (0.55 + lift), 10, TAU / 4 + side * 0.35, 7, 2.8);
    }
    // The triangular head with big eyes.
    cairo_move_to(cr, 22, 13 + sway);
    // The two upper corners move in opposite directions by up to 1 unit while the chin stays put,
    // which tilts the head.
    cairo_line_to(cr, 42, 13 - sway);
    cairo_line_to(cr, 32, 24);
    cairo_close_path(cr);
    setColour(cr, mix(BUG_GREEN, {1, 1, 1}, 0.25));
    cairo_fill(cr);
    bugEyes(cr, 32, 14.5, 7.5, 3.2, sway * 0.6, 0.5);
}
