// The game's window over SDL: a renderer drawing onto a persistent 800 x 600 canvas, shown
// scaled into the window (desktop-sized when full screen) at the display's pace.
#include "kit/Kit.h"
#include "kit/sdl/SdlBatch.h"
#include "kit/sdl/SdlConsole.h"
#include "kit/sdl/SdlEvents.h"
#include "kit/sdl/SdlFramePacer.h"
#include "kit/sdl/SdlPad.h"
#include "kit/sdl/SdlPresenter.h"
#include "kit/sdl/SdlState.h"

#include <cstring>

namespace {

// Opens the game's window, shows its frames and takes it down again. Kit::newWindow() brings up
// video and the pads, open() builds the window, renderer and canvas, and presentFrame() then runs
// once per frame. What they share lives in SdlState::video(), not in the KitWindow. Timing comes
// either from the renderer's vertical sync or from SdlFramePacer, which open() starts at the
// display's rate.
constexpr int unknownRate = 60;
constexpr int lowestRate = 30;
constexpr int highestRate = 500;

// A failed query, or a rate outside 30 to 500, gives 60: a display reporting 0 for "unknown" is
// paced at 60, one reporting 144 at 144.
int displayRate(SDL_Window* window) {
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(window);
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return unknownRate;
    return mode.refresh_rate >= lowestRate && mode.refresh_rate <= highestRate ? mode.refresh_rate
                                                                               : unknownRate;
}

// Goes from best to plainest: accelerated with vertical sync, accelerated without it, then
// whatever can draw to a texture. That last ability is asked for each time because the canvas is a
// render target. Null when all three fail.
SDL_Renderer* makeRenderer(SDL_Window* window) {
    constexpr Uint32 wanted = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, wanted | SDL_RENDERER_PRESENTVSYNC);
    if (renderer == nullptr) renderer = SDL_CreateRenderer(window, -1, wanted);
    if (renderer == nullptr) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_TARGETTEXTURE);
    return renderer;
}

// The canvas starts black; from then on only the game paints it.
SDL_Texture* makeCanvas(SDL_Renderer* renderer) {
    SDL_Texture* canvas = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                            SdlState::canvasWidth, SdlState::canvasHeight);
    if (canvas == nullptr) return nullptr;
    // Without blending the canvas replaces what lies beneath it when copied, whatever alpha the
    // drawing left in it.
    SDL_SetTextureBlendMode(canvas, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(canvas, SDL_ScaleModeLinear);
    // The canvas is still the render target on return, so drawing that follows a successful open()
    // lands on it.
    SDL_SetRenderTarget(renderer, canvas);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    return canvas;
}

// With no display at all SDL falls back to its invisible drivers; the game would then run
// unseen, so those count only when asked for by name (SDL_VIDEODRIVER).
bool realDisplay() {
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (asked != nullptr && *asked != '\0') return true;
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver != nullptr && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
}

// The batch is flushed while the renderer still exists, then things go in reverse order of making.
// Clearing the pointers lets this run again, or after a half-finished open(), without destroying
// anything twice.
void closeVideo() {
    SdlState::Video& v = SdlState::video();
    SdlBatch::flush();
    if (v.canvas != nullptr) SDL_DestroyTexture(v.canvas);
    if (v.renderer != nullptr) SDL_DestroyRenderer(v.renderer);
    if (v.window != nullptr) SDL_DestroyWindow(v.window);
    v.canvas = nullptr;
    v.renderer = nullptr;
    v.window = nullptr;
}

} // namespace

struct KitWindow::Impl {};

KitWindow::KitWindow() : impl(new Impl) {}

KitWindow::~KitWindow() {
    // The window and renderer must go before the video subsystem they depend on is shut down.
    closeVideo();
    SdlPad::stop();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // The last part of SDL in use also lets go of what SDL shares (its desktop-bus connection).
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
    delete impl;
}

KitWindow* Kit::newWindow(int) {
    // Without a named driver SDL batches anyway; with one (SDL_RENDER_DRIVER) it would not.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        SdlState::reportFailure("no display");
        return nullptr;
    }
    if (!realDisplay()) {
        // Gives back the video start made above, since no KitWindow will exist to do it. The error
        // text is set afterwards so that the shutdown cannot overwrite it.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_SetError("no X11 or Wayland display to open the window on (is DISPLAY set?)");
        SdlState::reportFailure("no display");
        return nullptr;
    }
    SdlPad::start();
    SdlEvents::catchHangUp();
#ifdef _WIN32
    SdlConsole::endOnControlEvents();
#endif
    return new KitWindow();
}

bool KitWindow::open(int width, int height, int, bool windowed, const char* title) {
    SdlState::Video& v = SdlState::video();
    // open() may be called again on the same KitWindow; the earlier window, renderer and canvas go
    // first.
    closeVideo();
    const Uint32 flags = windowed ? 0u : static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP);
    v.window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (v.window == nullptr) {
        SdlState::reportFailure("cannot open the window");
        return false;
    }
    v.renderer = makeRenderer(v.window);
    v.canvas = v.renderer != nullptr ? makeCanvas(v.renderer) : nullptr;
    if (v.canvas == nullptr) {
        SdlState::reportFailure("cannot draw in the window");
        closeVideo();
        return false;
    }
    // Moves on with each successful open, so a number noted under an earlier renderer no longer
    // matches.
    ++v.generation;
    SDL_RendererInfo info;
    // Asks the renderer what it really got, since makeRenderer() may have settled for one without
    // vertical sync.
    v.vsync = SDL_GetRendererInfo(v.renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    v.closing = false;
    v.focused = true;
    v.minimised = false;
    SdlFramePacer::start(displayRate(v.window));
    return true;
}

void KitWindow::resetTransform() {}

void KitWindow::presentFrame(bool waitWhileInactive, bool) {
    SdlState::Video& v = SdlState::video();
    if (v.renderer == nullptr) return;
    SdlPresenter::compose();
    SDL_RenderPresent(v.renderer);
    SdlPresenter::drawOnCanvas();
    // With vertical sync the present itself already waits for the display; waiting here as well
    // could hold a frame twice.
    if (!v.vsync && v.paced) SdlFramePacer::waitForNextFrame();
    SdlEvents::handlePending();
    // Checked after the events, so a focus change or minimising that just arrived counts in this
    // frame. The pacer restarts because the pause can have lasted any length of time.
    if (waitWhileInactive && !SdlState::active()) {
        SdlEvents::waitUntilActive();
        SdlFramePacer::restart();
    }
}

bool KitWindow::isClosing() const {
    return SdlState::video().closing;
}

void KitWindow::setFadeLevel(float level) {
    SdlState::video().fadeLevel = level;
}

void KitWindow::setFullScreen(bool on) {
    SDL_Window* window = SdlState::video().window;
    if (window == nullptr) return;
    SDL_SetWindowFullscreen(window, on ? static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP) : 0u);
    if (on) return;
    // Leaving full screen gives the canvas size, 800 x 600, and not the size once passed to
    // open().
    SDL_SetWindowSize(window, SdlState::canvasWidth, SdlState::canvasHeight);
    SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}
