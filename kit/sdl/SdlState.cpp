// The SDL backend's shared state, the letterbox geometry and its one failure report.
#include "kit/sdl/SdlState.h"

#include <algorithm>
#include <cstdio>

// Hands every caller the same Video, built at the first call, from which active() is answered;
// letterbox() works from its arguments alone.
SdlState::Video& SdlState::video() {
    static Video instance;
    return instance;
}

bool SdlState::active() {
    return video().focused && !video().minimised;
}

SDL_FRect SdlState::letterbox(int areaWidth, int areaHeight) {
    // The tighter side decides: 1920x1080 gives min(2.4, 1.8) = 1.8, so a 1440x1080 picture with
    // 240 pixels left free at each side.
    const float scale =
        std::min(static_cast<float>(areaWidth) / canvasWidth, static_cast<float>(areaHeight) / canvasHeight);
    const float w = canvasWidth * scale, h = canvasHeight * scale;
    return SDL_FRect{(static_cast<float>(areaWidth) - w) / 2, (static_cast<float>(areaHeight) - h) / 2, w, h};
}

void SdlState::reportFailure(const char* what) {
    static bool reported = false;
    if (reported) return;
    reported = true;
    std::fprintf(stderr, "Vortane: %s: %s\n", what, SDL_GetError());
}
