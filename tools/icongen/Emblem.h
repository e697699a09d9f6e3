// The game's emblem, drawn with cairo at any size: a neon ship on a deep blue-violet disc.
// The icons of the desktop entry are made from it.
#pragma once

typedef struct _cairo cairo_t;

// Paints the emblem into the square (0, 0, size, size) of the context; the rest stays clear.
void drawEmblem(cairo_t* cr, int size);
