// Console control events as SDL_QUIT. SDL itself only hears Ctrl+C (through the C library's
// SIGINT); Ctrl+Break and a closed console window would end the process on the spot.
#include "kit/sdl/SdlConsole.h"

#include <SDL.h>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace {

BOOL WINAPI onControlEvent(DWORD event) {
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT && event != CTRL_CLOSE_EVENT) return FALSE;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // Windows ends the process as soon as the handler of a close returns: waiting here gives the
    // main loop the few seconds the system allows to finish, and its exit ends this thread too.
    if (event == CTRL_CLOSE_EVENT) Sleep(INFINITE);
    return TRUE;
}

} // namespace

void SdlConsole::endOnControlEvents() {
    static bool installed = false;
    if (!installed) installed = SetConsoleCtrlHandler(onControlEvent, TRUE) != 0;
}
