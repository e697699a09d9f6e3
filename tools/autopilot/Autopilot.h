// A computer player for the whole program: it starts games from the main menu, flies the ship,
// clicks tutorial boxes away and types its name when it beats the high score. It reads the
// game's state and acts only through what a person has: keys, the mouse and its buttons.
#pragma once

#include "tools/autopilot/Controls.h"
#include "tools/autopilot/ShipPilot.h"
#include "tools/autopilot/Typist.h"

#include <string>

class SceneNode;

// Where the autopilot got.
struct AutopilotRecord {
    long long decisions = 0; // one before every main-loop pass it played
    int gamesStarted = 0;
    int bestWave = 0;
    int bestScore = 0;
    int boxesClosed = 0;
    int namesEntered = 0;
};

class Autopilot {
  public:
    explicit Autopilot(std::string name = "Autopilot");

    // Looks at the program below its root and decides the controls for the next tick.
    const Controls& decide(const SceneNode& root);
    const Controls& controls() const { return hands; }
    const AutopilotRecord& record() const { return progress; }

  private:
    enum class Screen { Menu, Playing, Overlay, HighScore };

    void enter(Screen screen);
    void clickAt(int x, int y, int every);
    void playMenu();
    void playOverlay();
    void playHighScore();

    std::string playerName;
    Controls hands;
    ShipPilot pilot;
    Typist typist;
    AutopilotRecord progress;
    Screen screen = Screen::Menu;
    long long ticksOnScreen = 0;
};
