// The settings that stay from one run to the next: read once at start, applied to the sound,
// the window and the controls, and written again when the options screen is left.
#pragma once

#include <string>

// Reads and applies the file (an empty path: the defaults, and nothing is ever written).
// Returns the full-screen choice the file holds; the caller opens the window with it or with
// what the command line asks for this run.
bool loadPlayerSettings(const std::string& path);
// On leaving the options screen: the volumes as they are, full screen only when the player
// picked it there (a choice made on the command line stays for its run). Writes only a change.
void keepPlayerSettings(bool fullScreenPicked);
