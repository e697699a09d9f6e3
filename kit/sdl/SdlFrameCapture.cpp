// Saving the presented frame: the canvas read back and darkened by the fade cover exactly as the
// presentation lays it over the picture.
#include "kit/Kit.h"
#include "kit/common/PngWriter.h"
#include "kit/sdl/SdlBatch.h"
#include "kit/sdl/SdlState.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

constexpr int BYTES_PER_PIXEL = 4;

void applyFade(std::vector<uint8_t>& rgba, float level) {
    const float kept = std::clamp(level, 0.0f, 1.0f);
    if (kept >= 1.0f) return;
    for (std::size_t i = 0; i < rgba.size(); i += BYTES_PER_PIXEL) {
        for (std::size_t c = 0; c < 3; ++c)
            rgba[i + c] = static_cast<uint8_t>(rgba[i + c] * kept + 0.5f);
    }
}

} // namespace

bool Kit::saveFrame(const char* pngPath) {
    SdlState::Video& video = SdlState::video();
    if (video.renderer == nullptr || video.canvas == nullptr) return false;
    constexpr int width = SdlState::canvasWidth;
    constexpr int height = SdlState::canvasHeight;
    std::vector<uint8_t> rgba(static_cast<std::size_t>(width) * height * BYTES_PER_PIXEL);
    SdlBatch::flush();
    SDL_Texture* target = SDL_GetRenderTarget(video.renderer);
    SDL_SetRenderTarget(video.renderer, video.canvas);
    const bool read = SDL_RenderReadPixels(video.renderer, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(),
                                           width * BYTES_PER_PIXEL) == 0;
    SDL_SetRenderTarget(video.renderer, target);
    if (!read) return false;
    // The canvas keeps no meaningful alpha; the saved picture is opaque like the window.
    for (std::size_t i = 3; i < rgba.size(); i += BYTES_PER_PIXEL)
        rgba[i] = 255;
    applyFade(rgba, video.fadeLevel);
    return KitPng::write(pngPath, rgba.data(), width, height);
}
