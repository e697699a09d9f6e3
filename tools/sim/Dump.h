// One JSON line with what a test or reviewer wants to know about the running program.
#pragma once

#include <string>

class Application;
class Game;
struct AutopilotRecord;

// game may be null (no game node under the root); autopilot is null until the autopilot played.
std::string dumpState(const Application& application, const Game* game, const AutopilotRecord* autopilot);
