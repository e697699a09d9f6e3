// Windows delivers a console's Ctrl+C, Ctrl+Break and closing as control events, not signals:
// they end the game the way closing its window does.
#pragma once

namespace SdlConsole {

// Once SDL's events run: each control event becomes SDL_QUIT, so the main loop ends cleanly.
void endOnControlEvents();

} // namespace SdlConsole
