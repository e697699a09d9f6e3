// The pictures' shared textures: the pictures and glyph atlases are packed into a few pages, one
// kind of page per scale mode, so that a frame's many small draws rarely switch texture (each
// switch costs the software GL a copy). A large picture keeps a texture of its own.
#pragma once

#include <SDL.h>

#include <cstdint>

namespace SdlAtlas {

// Where a picture lives: its texture and its top-left texel there.
struct Slot {
    SDL_Texture* texture = nullptr;
    int x = 0, y = 0, width = 0, height = 0;
    float textureWidth = 1, textureHeight = 1;
    uint64_t generation = 0; // the renderer it was made under
    bool own = false;        // a texture of its own rather than a part of a page
};

// Uploads width x height RGBA pixels; an empty slot when there is no renderer or no room.
Slot place(const uint8_t* rgba, int width, int height, bool smooth);
// Gives the slot's area back (or destroys its own texture).
void release(Slot& slot);
// True while the slot's texture belongs to the current renderer.
bool current(const Slot& slot);

} // namespace SdlAtlas
