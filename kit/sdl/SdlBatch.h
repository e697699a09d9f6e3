// A pass's draws, queued and handed to SDL as one SDL_RenderGeometry call per run of equal
// texture and blend mode (SDL draws turned pictures one by one, so the kit turns them itself).
// The queue is kept after the frame is shown, so that a pass queueing the very same draws again
// can be recognised and need not be drawn at all.
#pragma once

#include <SDL.h>

namespace SdlBatch {

// One quad: corners top-left, top-right, bottom-left, bottom-right.
void add(SDL_Texture* texture, SDL_BlendMode blend, const SDL_Vertex (&corners)[4]);
void addLine(SDL_BlendMode blend, SDL_Color colour, float x1, float y1, float x2, float y2);
// Hands SDL what is queued; called before anything else touches the renderer.
void flush();
// True when this pass queued exactly the draws of the last frame shown, and none was handed on yet.
bool repeatsShownFrame();
// The pass is over: its draws become those of the frame shown, or, unshown, are dropped.
void frameShown();
void dropFrame();

} // namespace SdlBatch
