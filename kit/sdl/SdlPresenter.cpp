// Composing the presented picture from the canvas and the fade level.
#include "kit/sdl/SdlPresenter.h"

#include "kit/sdl/SdlBatch.h"
#include "kit/sdl/SdlState.h"

#include <algorithm>

void SdlPresenter::compose() {
    SdlState::Video& v = SdlState::video();
    SdlBatch::flush();
    SDL_SetRenderTarget(v.renderer, nullptr);
    // SDL keeps the window's viewport from before a size change made while the canvas was the
    // target (a switch to full screen): ask for the whole window afresh.
    SDL_RenderSetViewport(v.renderer, nullptr);
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(v.renderer, &width, &height);
    const SDL_FRect box = SdlState::letterbox(width, height);
    // Fully faded out, the picture is black: nothing of the canvas shows.
    if (v.fadeLevel <= 0.0f) {
        SDL_SetRenderDrawColor(v.renderer, 0, 0, 0, 255);
        SDL_RenderClear(v.renderer);
        return;
    }
    // The window keeps no picture between presents, so the bars need painting when there are any.
    if (box.x > 0.0f || box.y > 0.0f) {
        SDL_SetRenderDrawColor(v.renderer, 0, 0, 0, 255);
        SDL_RenderClear(v.renderer);
    }
    // At its own size the canvas lands texel on pixel, where smoothing changes nothing but costs
    // the software GL a third more per frame.
    const bool ownSize = box.w == static_cast<float>(SdlState::canvasWidth) &&
                         box.h == static_cast<float>(SdlState::canvasHeight);
    SDL_SetTextureScaleMode(v.canvas, ownSize ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    SDL_RenderCopyF(v.renderer, v.canvas, nullptr, &box);
    if (v.fadeLevel < 1.0f) {
        const float cover = std::clamp(1.0f - v.fadeLevel, 0.0f, 1.0f);
        SDL_SetRenderDrawBlendMode(v.renderer, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(v.renderer, 0, 0, 0, static_cast<Uint8>(cover * 255.0f + 0.5f));
        SDL_RenderFillRectF(v.renderer, &box);
    }
}

void SdlPresenter::drawOnCanvas() {
    SDL_SetRenderTarget(SdlState::video().renderer, SdlState::video().canvas);
}
