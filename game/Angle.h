// Directions in the game's convention: degrees counter-clockwise from +x with y pointing up,
// worked out with pi taken as 3.14 everywhere so every object turns and flies the same way.
#pragma once

// Degrees to radians as the whole game converts them: 3.14 / 180.
constexpr float DEGREES_TO_RADIANS = 0.017444445f;

// The direction of (dx, dy), exact on the axes; (0, 0) has none, so callers check for it.
float angleOf(float dx, float dy);
