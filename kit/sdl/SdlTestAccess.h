// Test-only access to the SDL backend: read back the canvas and the window's picture, resize the
// window and move the pointer. Only the display tests and benchmarks use it.
#pragma once

#include <cstdint>
#include <vector>

struct SDL_Renderer;

namespace SdlTestAccess {

struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba; // top row first, 4 bytes a pixel
};

// The canvas as drawn so far, draws still waiting in the batch included.
Picture readCanvas();
// What presentFrame would show now: the canvas scaled into the window with the fade cover.
Picture readWindow();
// Resizes the window (windowed) and waits until the new size has taken; false if it did not.
bool resizeWindow(int width, int height);
// Puts the pointer at a window position, as the player's mouse would.
void movePointer(int windowX, int windowY);
// The window's renderer, for benchmarks that draw the same scene with plain SDL calls.
SDL_Renderer* renderer();
// Off lets presentFrame run as fast as the renderer can and draw every pass, even one that
// repeats the frame before (benchmarks measure the drawing).
void setPacing(bool on);

} // namespace SdlTestAccess
