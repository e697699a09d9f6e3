// Start-up, the fixed-step loop and shut-down.
#include "app/Application.h"

#include "audio/SoundManager.h"
#include "base/Globals.h"
#include "base/PlayerInput.h"
#include "base/Random.h"
#include "frontend/PlayerSettings.h"
#include "gui/MousePointer.h"
#include "kit/Kit.h"
#include "kit/common/KitPaths.h"
#include "render/TextureCache.h"
#include "scene/SceneNode.h"

namespace {
// Runs the game on a fixed 60 ticks a second measured against the kit's millisecond clock, drawing
// once per pass however many ticks were due. runProgram prepares the window, paths and settings,
// then hands over to Application::run, which calls start, repeats runPass while shouldContinue
// holds, and ends with finish. start has to come first, because the other steps dereference window
// and root. Application deletes the root and the texture cache, while the window stays
// runProgram's to delete.
constexpr int ticksPerSecond = 60;
constexpr int screenWidth = 800;
constexpr int screenHeight = 600;
constexpr const char* settingsFileName = "settings.ini";
} // namespace

Application::Application() {
    textureCache = new TextureCache();
}

Application::~Application() {
    // Repeating this after run is harmless, since root is null by then. It comes first so that the
    // texture cache still exists while the tree is destroyed.
    finish();
    delete textureCache;
    textureCache = nullptr;
}

void Application::start(KitWindow& kitWindow, bool fullScreenOn, const RootFactory& makeRoot) {
    fullScreen = fullScreenOn;
    window = &kitWindow;
    gameWindow = &kitWindow;
    // Read before makeRoot, so the first runPass counts the time spent building the tree as
    // elapsed.
    lastTick = Kit::milliseconds();
    PlayerInput::reset();
    root = makeRoot();
}

bool Application::shouldContinue() const {
    return !quitRequested && !window->isClosing();
}

void Application::tick() {
    // The cast gives null both for no pointer and for a node that is no MousePointer; either
    // counts as no crosshair.
    const auto* pointer = dynamic_cast<const MousePointer*>(currentPointer);
    PlayerInput::tick(pointer != nullptr && pointer->aiming());
    if (root->active) root->runUpdate();
    root->updateChildren();
    ++ticksRun;
}

void Application::runPass() {
    window->resetTransform();
    const uint32_t now = Kit::milliseconds();
    // Unsigned subtraction keeps the difference right when the millisecond counter wraps to 0.
    const int32_t elapsed = static_cast<int32_t>(now - lastTick);
    const int32_t n = static_cast<int32_t>((static_cast<int64_t>(elapsed) * ticksPerSecond) / 1000);
    // Advances only by the time of the ticks being run, so the remainder counts in the next pass:
    // 40 ms gives 2 ticks, lastTick moves 33 and 7 ms carry over.
    lastTick += static_cast<uint32_t>((static_cast<int64_t>(n) * 1000) / ticksPerSecond);
    for (int32_t i = 0; i < n; ++i)
        tick();
    if (root->active) root->draw();
    root->drawChildren(false);
    if (currentPointer != nullptr) {
        currentPointer->update();
        currentPointer->draw();
    }
    window->presentFrame(true, true);
}

// The pointer lived in the tree and the window is its owner's to delete: neither may be reached
// through the program-wide values once the loop is over.
void Application::finish() {
    delete root;
    root = nullptr;
    currentPointer = nullptr;
    if (window != nullptr && gameWindow == window) gameWindow = nullptr;
}

void Application::run(KitWindow& kitWindow, bool fullScreenOn, const RootFactory& makeRoot) {
    start(kitWindow, fullScreenOn, makeRoot);
    while (shouldContinue())
        runPass();
    finish();
}

int runProgram(const RootFactory& makeRoot, const ProgramOptions& options) {
    KitWindow* window = Kit::newWindow(1);
    if (window == nullptr) return 1;
    Kit::initPaths();
    if (!options.dataDirectory.empty()) KitPaths::setBaseDirectory(options.dataDirectory);
    const std::string settingsPath =
        options.settingsPath.empty() ? Kit::configPath(settingsFileName) : options.settingsPath;
    // The settings set the volumes and the controls; their full-screen choice counts unless the
    // command line made one for this run.
    const bool savedFullScreen = loadPlayerSettings(settingsPath);
    const bool fullScreenOn = options.fullScreen.value_or(savedFullScreen);
    if (!window->open(screenWidth, screenHeight, -1, !fullScreenOn, "Vortane")) {
        delete window;
        return 1;
    }
    {
        // The inner block destroys the application, and its textures with it, before the window is
        // deleted.
        Application application;
        seedRandom(Kit::milliseconds());
        window->resetTransform();
        application.run(*window, fullScreenOn, makeRoot);
    }
    SoundManager::releaseAll();
    delete window;
    return 0;
}
