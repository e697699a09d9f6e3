// The controller that plays: opened when one is plugged in, closed when it goes, through SDL's
// game controller layer so every known pad reads with the same buttons and sticks.
#pragma once

#include <SDL.h>

namespace SdlPad {

// Starts and ends the controller layer along with the window's video.
void start();
void stop();
// A device added or removed; other events are ignored.
void handle(const SDL_Event& event);
// The controller layer's button for a Kit::PadButton (one in range).
SDL_GameControllerButton buttonOf(int button);

} // namespace SdlPad
