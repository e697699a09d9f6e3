// Window events. Keys and mouse need none of them: they are read as levels from SDL's state,
// which pumping the events keeps current.
#include "kit/sdl/SdlEvents.h"

#include "kit/sdl/SdlState.h"

namespace {

constexpr int waitSliceMs = 250;

void handle(const SDL_Event& event) {
    SdlState::Video& v = SdlState::video();
    if (event.type == SDL_QUIT) v.closing = true;
    if (event.type != SDL_WINDOWEVENT) return;
    switch (event.window.event) {
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        v.mustShow = true;
        break;
    case SDL_WINDOWEVENT_CLOSE:
        v.closing = true;
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        v.focused = false;
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        v.focused = true;
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
        v.minimised = true;
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_MAXIMIZED:
        v.minimised = false;
        v.mustShow = true;
        break;
    default:
        break;
    }
}

} // namespace

void SdlEvents::handlePending() {
    SDL_Event event;
    while (SDL_PollEvent(&event))
        handle(event);
}

void SdlEvents::waitUntilActive() {
    SdlState::Video& v = SdlState::video();
    if (SdlState::active() || v.closing) return;
    const uint64_t start = SDL_GetTicks64();
    while (!SdlState::active() && !v.closing) {
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, waitSliceMs)) handle(event);
    }
    v.pausedMs += SDL_GetTicks64() - start;
}
