// Keys, mouse, clock and paths over SDL. Keys are read by their meaning on the player's layout
// (as the game's name entry expects letters to be), the mouse in the canvas's 800 x 600 pixels.
#include "kit/Kit.h"
#include "kit/common/KitPaths.h"
#include "kit/sdl/SdlState.h"

#include <algorithm>
#include <cmath>

namespace {

// Answers the game's questions about keys, mouse and time from SDL's current state, and sets the
// base directory for paths. Each key, button and position query first asks the input source, if
// one is set, and turns to SDL only without one. Mouse positions pass from window coordinates
// through the letterbox to canvas pixels.
constexpr int letterCount = 26;
constexpr int digitCount = 10;

SDL_Keycode keycodeOf(int index) {
    switch (index) {
    case Kit::KeyLeft:
        return SDLK_LEFT;
    case Kit::KeyUp:
        return SDLK_UP;
    case Kit::KeyDown:
        return SDLK_DOWN;
    case Kit::KeyRight:
        return SDLK_RIGHT;
    case Kit::KeySpace:
        return SDLK_SPACE;
    case Kit::KeyLeftShift:
        return SDLK_LSHIFT;
    case Kit::KeyReturn:
        return SDLK_RETURN;
    case Kit::KeyBackspace:
        return SDLK_BACKSPACE;
    case Kit::KeyEscape:
        return SDLK_ESCAPE;
    default:
        break;
    }
    // Letters and digits are consecutive in SDL's keycodes as well, so an offset is enough: KeyA +
    // 3 gives SDLK_d.
    if (index >= Kit::KeyA && index < Kit::KeyA + letterCount) return SDLK_a + (index - Kit::KeyA);
    if (index >= Kit::Key0 && index < Kit::Key0 + digitCount) return SDLK_0 + (index - Kit::Key0);
    return SDLK_UNKNOWN;
}

// A window position in canvas pixels; positions over the black bars go to the nearest edge.
int toCanvas(int windowPosition, float boxStart, float boxSize, int canvasSize) {
    // The half takes the pixel's centre. With a box starting at 100 and 1600 wide on an 800
    // canvas, window position 1699 gives 799.75, so 799, while 50 gives -24.75 and is clamped to
    // 0.
    const float scaled = (static_cast<float>(windowPosition) + 0.5f - boxStart) * canvasSize / boxSize;
    return std::clamp(static_cast<int>(std::floor(scaled)), 0, canvasSize - 1);
}

struct Pointer {
    int x = 0, y = 0;
    Uint32 buttons = 0;
};

Pointer pointer() {
    Pointer p;
    int windowX = 0, windowY = 0;
    p.buttons = SDL_GetMouseState(&windowX, &windowY);
    SDL_Window* window = SdlState::video().window;
    // Without a usable window size the position stays 0, 0, but the buttons already read still
    // count.
    if (window == nullptr) return p;
    int width = 0, height = 0;
    SDL_GetWindowSize(window, &width, &height);
    if (width <= 0 || height <= 0) return p;
    const SDL_FRect box = SdlState::letterbox(width, height);
    p.x = toCanvas(windowX, box.x, box.w, SdlState::canvasWidth);
    p.y = toCanvas(windowY, box.y, box.h, SdlState::canvasHeight);
    return p;
}

} // namespace

bool Kit::keyDown(int index) {
    if (const KitInputSource* source = Kit::inputSource()) return source->keyDown(index);
    const SDL_Keycode key = keycodeOf(index);
    if (key == SDLK_UNKNOWN) return false;
    // The state array is indexed by physical key, so the keycode is first looked up in the current
    // layout; a key the layout lacks reads as up.
    const SDL_Scancode scancode = SDL_GetScancodeFromKey(key);
    int count = 0;
    const Uint8* state = SDL_GetKeyboardState(&count);
    return scancode != SDL_SCANCODE_UNKNOWN && scancode < count && state[scancode] != 0;
}

int Kit::mouseX() {
    if (const KitInputSource* source = Kit::inputSource()) return source->mouseX();
    return pointer().x;
}

int Kit::mouseY() {
    if (const KitInputSource* source = Kit::inputSource()) return source->mouseY();
    return pointer().y;
}

bool Kit::leftButtonDown() {
    if (const KitInputSource* source = Kit::inputSource()) return source->leftButtonDown();
    return (pointer().buttons & SDL_BUTTON_LMASK) != 0;
}

bool Kit::rightButtonDown() {
    if (const KitInputSource* source = Kit::inputSource()) return source->rightButtonDown();
    return (pointer().buttons & SDL_BUTTON_RMASK) != 0;
}

void Kit::hideMouseCursor() {
    SDL_ShowCursor(SDL_DISABLE);
}

uint32_t Kit::milliseconds() {
    // Time spent waiting in the background is taken off, so the game sees no jump afterwards. The
    // 32-bit result wraps after about 49 days.
    return static_cast<uint32_t>(SDL_GetTicks64() - SdlState::video().pausedMs);
}

void Kit::initPaths() {
    char* base = SDL_GetBasePath();
    // Without a base path from SDL, the directory stays as it was.
    if (base == nullptr) return;
    KitPaths::setBaseDirectory(base);
    SDL_free(base);
}
