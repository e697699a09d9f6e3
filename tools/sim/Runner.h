// Plays script commands on the real main loop over the headless kit.
#pragma once

#include "tools/autopilot/Autopilot.h"
#include "tools/sim/Script.h"

#include <string>

class Application;
class Game;

class Runner {
  public:
    explicit Runner(Application& application) : app(application) {}

    // False with a message in error when the command cannot run in the present state.
    bool execute(const Command& command, std::string& error);
    // A quit command ran, or the program ended by itself (quit requested, window closed).
    bool finished() const;

  private:
    void runTicks(long long count);
    void runFrames(long long count);
    void setInput(int key, bool down);
    void pressFor1Tick(int key, bool shifted);
    bool skipTo(long long wave, std::string& error);
    void runAutopilot(long long count);
    Game* game() const;

    Application& app;
    bool leftButton = false;
    bool rightButton = false;
    bool quitSeen = false;
    Autopilot autopilot;
    bool autopilotPlayed = false;
};
