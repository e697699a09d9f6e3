// The window's messages: closing, focus and minimising, the wait while the game is behind, and
// the sound device going away.
#pragma once

namespace SdlEvents {

void handlePending();
// Sleeps on window events until the window is in front again or closed; the time spent here is
// kept off the kit clock.
void waitUntilActive();

} // namespace SdlEvents
