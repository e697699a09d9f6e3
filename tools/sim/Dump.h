// One JSON line with what a test or reviewer wants to know about the running program.
#pragma once

#include <string>

class Application;
class Game;

// game may be null (no game node under the root).
std::string dumpState(const Application& application, const Game* game);
