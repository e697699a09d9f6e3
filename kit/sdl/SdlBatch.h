// Quads collected into one SDL_RenderGeometry call per run of equal texture and blend mode:
// SDL draws turned pictures one by one, so the kit turns them itself and hands SDL whole runs.
#pragma once

#include <SDL.h>

namespace SdlBatch {

// One quad: corners top-left, top-right, bottom-left, bottom-right.
void add(SDL_Texture* texture, SDL_BlendMode blend, const SDL_Vertex (&corners)[4]);
// Draws what is collected; called before anything else touches the renderer.
void flush();

} // namespace SdlBatch
