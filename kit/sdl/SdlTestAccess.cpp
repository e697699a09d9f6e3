// Read-back and window control for the display tests.
#include "kit/sdl/SdlTestAccess.h"

#include "kit/sdl/SdlBatch.h"
#include "kit/sdl/SdlEvents.h"
#include "kit/sdl/SdlPresenter.h"
#include "kit/sdl/SdlState.h"

namespace {

constexpr int settleTries = 100;
constexpr int settleSliceMs = 20;

SdlTestAccess::Picture readTarget(int width, int height) {
    SdlTestAccess::Picture picture;
    picture.width = width;
    picture.height = height;
    picture.rgba.resize(static_cast<std::size_t>(width) * height * 4);
    if (SDL_RenderReadPixels(SdlState::video().renderer, nullptr, SDL_PIXELFORMAT_RGBA32, picture.rgba.data(),
                             width * 4) != 0)
        picture = SdlTestAccess::Picture{};
    return picture;
}

} // namespace

SdlTestAccess::Picture SdlTestAccess::readCanvas() {
    if (SdlState::video().renderer == nullptr) return {};
    SdlBatch::flush();
    return readTarget(SdlState::canvasWidth, SdlState::canvasHeight);
}

SdlTestAccess::Picture SdlTestAccess::readWindow() {
    SdlState::Video& v = SdlState::video();
    if (v.renderer == nullptr) return {};
    SdlPresenter::compose();
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(v.renderer, &width, &height);
    Picture picture = readTarget(width, height);
    SdlPresenter::drawOnCanvas();
    return picture;
}

bool SdlTestAccess::resizeWindow(int width, int height) {
    SDL_Window* window = SdlState::video().window;
    if (window == nullptr) return false;
    SDL_SetWindowResizable(window, SDL_TRUE); // a fixed-size window's hints would stop the window manager
    SDL_SetWindowSize(window, width, height);
    SDL_SetWindowPosition(window, 0, 0); // all of it on the screen, so the pointer can reach every pixel
    // Twice the right size in a row: the renderer has then seen the size change as well.
    int settled = 0;
    for (int i = 0; i < settleTries && settled < 2; ++i) {
        SDL_Delay(settleSliceMs);
        SdlEvents::handlePending();
        // GL resizes its back buffer only when a frame is swapped, so show one each try.
        SdlPresenter::compose();
        SDL_RenderPresent(SdlState::video().renderer);
        SdlPresenter::drawOnCanvas();
        const Picture shown = readWindow(); // the window's own size, not the canvas's
        settled = shown.width == width && shown.height == height ? settled + 1 : 0;
    }
    return settled == 2;
}

void SdlTestAccess::movePointer(int windowX, int windowY) {
    SDL_WarpMouseInWindow(SdlState::video().window, windowX, windowY);
    for (int i = 0; i < settleTries; ++i) {
        SdlEvents::handlePending();
        int x = 0, y = 0;
        SDL_GetMouseState(&x, &y);
        if (x == windowX && y == windowY) return;
        SDL_Delay(settleSliceMs);
    }
}

SDL_Renderer* SdlTestAccess::renderer() {
    return SdlState::video().renderer;
}

void SdlTestAccess::setPacing(bool on) {
    SdlState::Video& v = SdlState::video();
    v.paced = on;
    // Vsync comes back only where it is real: SDL would otherwise imitate it again.
    if (v.renderer != nullptr) SDL_RenderSetVSync(v.renderer, on && v.vsync ? 1 : 0);
}
