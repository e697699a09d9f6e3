// Showing the canvas: scaled into the window with its letterbox, the fade cover laid over it
// only here, never on the canvas itself.
#pragma once

namespace SdlPresenter {

// Draws the window's picture into the back buffer (the render target is the window afterwards).
void compose();
// Makes the canvas the render target again.
void drawOnCanvas();

} // namespace SdlPresenter
