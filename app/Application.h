// The main loop: fixed 60 Hz ticks of the scene tree, one draw per pass, the pointer on top.
#pragma once

#include <cstdint>
#include <functional>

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
    void finish();

    uint32_t lastTick = 0;
    SceneNode* root = nullptr;
    uint64_t ticksRun = 0;

  private:
    void tick();
    KitWindow* window = nullptr;
};

// The whole program on whichever kit backend it is linked with: start-up, loop, shut-down.
// Returns the process exit code.
int runProgram(const RootFactory& makeRoot);
