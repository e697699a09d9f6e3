// Window events and controllers coming and going. Keys, mouse and pad need no other events:
// they are read as levels from SDL's state, which pumping the events keeps current.
#include "kit/sdl/SdlEvents.h"

#include "kit/sdl/SdlAudio.h"
#include "kit/sdl/SdlPad.h"
#include "kit/sdl/SdlState.h"

#include <csignal>

namespace {

constexpr int waitSliceMs = 250;

volatile std::sig_atomic_t hungUp = 0;

#ifdef SIGHUP
void onHangUp(int) {
    hungUp = 1;
}
#endif

// Outside the handler, where closing the window is safe to do.
void noticeHangUp() {
    if (hungUp == 0) return;
    hungUp = 0;
    SdlState::video().closing = true;
}

void handle(const SDL_Event& event) {
    SdlState::Video& v = SdlState::video();
    if (event.type == SDL_QUIT) v.closing = true;
    SdlPad::handle(event);
    if (event.type == SDL_AUDIODEVICEREMOVED && event.adevice.iscapture == 0)
        SdlAudio::deviceRemoved(event.adevice.which);
    if (event.type != SDL_WINDOWEVENT) return;
    switch (event.window.event) {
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
        break;
    default:
        break;
    }
}

} // namespace

void SdlEvents::catchHangUp() {
#ifdef SIGHUP
    // A game started under nohup keeps ignoring it.
    if (std::signal(SIGHUP, onHangUp) == SIG_IGN) std::signal(SIGHUP, SIG_IGN);
#endif
}

void SdlEvents::handlePending() {
    SDL_Event event;
    while (SDL_PollEvent(&event))
        handle(event);
    noticeHangUp();
    SdlAudio::reopenIfLost();
}

void SdlEvents::waitUntilActive() {
    SdlState::Video& v = SdlState::video();
    if (SdlState::active() || v.closing) return;
    const uint64_t start = SDL_GetTicks64();
    while (!SdlState::active() && !v.closing) {
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, waitSliceMs)) handle(event);
        noticeHangUp();
        SdlAudio::reopenIfLost();
    }
    v.pausedMs += SDL_GetTicks64() - start;
}
