// Keeps the loop to the display's rate where the driver gives no real vsync (Xvfb, software GL),
// so the menu never burns a core.
#pragma once

namespace SdlFramePacer {

// The display's refresh rate, 60 when it is unknown.
void start(int framesPerSecond);
// Sleeps until the next frame is due; a late frame sets the next deadline from now.
void waitForNextFrame();
// Called after each present while the driver's vsync paces the loop: false once the presents
// come faster than the display's rate allows, which real vsync never does.
bool presentedOnVsync();
// After a long pause (the window in the background), start counting afresh.
void restart();

} // namespace SdlFramePacer
