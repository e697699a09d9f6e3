// The main loop: fixed 60 Hz ticks of the scene tree, one draw per pass, the pointer on top.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class KitWindow;
class SceneNode;

using RootFactory = std::function<SceneNode*()>;

class Application {
  public:
    Application();  // creates the texture cache
    ~Application(); // deletes the root (if still there), then the texture cache

    void run(KitWindow& window, bool fullScreenOn, const RootFactory& makeRoot);

    // The loop's pieces, for tools and tests that drive it pass by pass.
    void start(KitWindow& window, bool fullScreenOn, const RootFactory& makeRoot);
    bool shouldContinue() const;
    void runPass();
    // One tick of the tree, as runPass runs them when they come due.
    void tick();
    void finish();

    uint32_t lastTick = 0;
    SceneNode* root = nullptr;
    uint64_t ticksRun = 0;

  private:
    KitWindow* window = nullptr;
};

// What the command line may change for one run.
struct ProgramOptions {
    std::string dataDirectory;      // the executable's own when empty
    std::string settingsPath;       // the player's own settings file when empty
    std::optional<bool> fullScreen; // this run only; else the settings' choice
};

// The whole program on whichever kit backend it is linked with: start-up, loop, shut-down.
// Returns the process exit code.
int runProgram(const RootFactory& makeRoot, const ProgramOptions& options);
