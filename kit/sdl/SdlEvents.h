// The window's messages: closing, focus and minimising, and the wait while the game is behind.
#pragma once

namespace SdlEvents {

void handlePending();
// Sleeps on window events until the window is in front again or closed; the time spent here is
// kept off the kit clock.
void waitUntilActive();

} // namespace SdlEvents
