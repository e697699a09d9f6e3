// The window's messages: closing, focus and minimising, the wait while the game is behind, and
// the sound device going away.
#pragma once

namespace SdlEvents {

// SDL turns SIGINT and SIGTERM into a quit event, which closes the window; from now on SIGHUP
// (the terminal the game was started from going away) closes it the same way.
void catchHangUp();

void handlePending();
// Sleeps on window events until the window is in front again or closed; the time spent here is
// kept off the kit clock.
void waitUntilActive();

} // namespace SdlEvents
