// The corners of a kit draw: a source rectangle placed at (dx, dy), zoomed and turned
// counter-clockwise about its pivot, mirrored within itself.
#pragma once

#include <SDL.h>

struct QuadPlacement {
    float dx, dy, width, height; // the unturned, unzoomed rectangle on the canvas
    float angle, zoom;           // degrees counter-clockwise; zoom about the pivot
    float pivotX, pivotY;        // the turning point's offset from the rectangle's centre
};

struct QuadSource {
    float u1, v1, u2, v2; // texture coordinates 0..1 of the left, top, right, bottom edges
    bool mirrorX, mirrorY;
};

void makeQuad(const QuadPlacement& place, const QuadSource& source, SDL_Color colour, SDL_Vertex (&out)[4]);

SDL_Color colourOf(float r, float g, float b, float a);
