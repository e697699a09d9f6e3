// What the SDL backend's objects share: the one window, its renderer and the persistent canvas
// everything is drawn on, plus the window's state as its events left it.
#pragma once

#include <SDL.h>

#include <cstdint>

namespace SdlState {

constexpr int canvasWidth = 800;
constexpr int canvasHeight = 600;

struct Video {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* canvas = nullptr;
    // Bumped for every renderer made: a texture made under another one is gone with it.
    uint64_t generation = 0;
    bool vsync = false;
    bool paced = true; // the frame limiter where there is no vsync
    bool closing = false;
    bool focused = true;
    bool minimised = false;
    float fadeLevel = 1.0f;
    // What the window shows: a pass that would draw it again unchanged is not drawn.
    uint64_t textureChanges = 0; // bumped by every upload into a texture
    uint64_t shownTextureChanges = 0;
    float shownFadeLevel = 1.0f;
    bool mustShow = true;  // exposed, resized or switched: show the picture again
    uint64_t pausedMs = 0; // time spent waiting in the background, kept off the kit clock
};

Video& video();

bool active();

// Where the canvas lands, aspect kept, centred in an area of the given size.
SDL_FRect letterbox(int areaWidth, int areaHeight);

// SDL's reason for a failure, on standard error, once per run.
void reportFailure(const char* what);

} // namespace SdlState
