// bench_sdl_startup: milliseconds from process start to the first presented frame, the game's own
// share of it (from the moment its renderer exists), the same for a bare program that only opens
// a window and a renderer and presents once, and from the click on New Game to the first frame of
// the game, on the real kit (median of several runs).
// usage: bench_sdl_startup [--runs N]. Each run is a fresh process, spawned and timed from outside.
#include "app/Application.h"
#include "audio/SoundManager.h"
#include "base/Globals.h"
#include "base/Random.h"
#include "bench/PresentWatch.h"
#include "frontend/RootScreen.h"
#include "game/Game.h"
#include "gui/Button.h"
#include "kit/Kit.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr int defaultRuns = 5;
constexpr int passLimit = 2000; // about half a minute of frames: a run that never gets there fails
const char* const childFlag = "--child";
const char* const bareFlag = "--bare";

using PresentWatch::nowNs;

// A hand on the mouse: the run clicks New Game through the kit's input source.
class BenchHands : public KitInputSource {
  public:
    bool keyDown(int) const override { return false; }
    int mouseX() const override { return x; }
    int mouseY() const override { return y; }
    bool leftButtonDown() const override { return left; }
    bool rightButtonDown() const override { return false; }
    int x = 0, y = 0;
    bool left = false;
};

Button* buttonLabelled(SceneNode& node, const std::string& label) {
    if (auto* button = dynamic_cast<Button*>(&node); button != nullptr && button->label == label)
        return button;
    for (SceneNode* child : node.children)
        if (Button* found = buttonLabelled(*child, label); found != nullptr) return found;
    return nullptr;
}

bool gamePlaying(SceneNode& root) {
    auto* game = dynamic_cast<Game*>(root.find("game"));
    return game != nullptr && game->active && game->wave >= 1;
}

// Presses New Game on one pass and lets go on the next (a click is a press released over it);
// true once the click is done or there is no button to click (a root that starts a game itself).
bool clickNewGame(SceneNode& root, BenchHands& hands) {
    Button* button = buttonLabelled(root, "New Game");
    if (button == nullptr || !button->active || button->normalSprite == nullptr) return button == nullptr;
    hands.x = button->x + button->normalSprite->srcWidth / 2;
    hands.y = button->y + button->normalSprite->srcHeight / 2;
    if (!hands.left) {
        hands.left = true;
        return false;
    }
    hands.left = false;
    return true;
}

// The program as the game's main starts it, timed at its first frame, its click and its first
// game frame; the times go to the parent through the pipe.
int runChild(int reportFd) {
    KitWindow* window = Kit::newWindow(1);
    if (window == nullptr) return 1;
    Kit::initPaths();
    if (!window->open(800, 600, -1, false, "Vortane")) return 1;
    const int64_t openNs = nowNs();
    BenchHands hands;
    Kit::setInputSource(&hands);
    int64_t clickNs = 0, gameNs = 0;
    {
        Application application;
        seedRandom(Kit::milliseconds());
        window->resetTransform();
        application.start(*window, true, makeRootScreen);
        for (int pass = 0; pass < passLimit && gameNs == 0 && application.shouldContinue(); ++pass) {
            if (clickNs == 0 && PresentWatch::firstPresentNs != 0 && clickNewGame(*application.root, hands))
                clickNs = nowNs();
            application.runPass();
            if (clickNs != 0 && gamePlaying(*application.root)) gameNs = nowNs();
        }
        application.finish();
    }
    Kit::setInputSource(nullptr);
    SoundManager::releaseAll();
    delete window;
    const std::string report = std::to_string(PresentWatch::firstPresentNs) + " " + std::to_string(clickNs) +
                               " " + std::to_string(gameNs) + " " + std::to_string(openNs) + "\n";
    return write(reportFd, report.data(), report.size()) == static_cast<ssize_t>(report.size()) && gameNs != 0
               ? 0
               : 1;
}

// What any SDL program needs before its first frame shows: a window (full screen on the desktop,
// as the game opens its own), a renderer, one present.
int runBare(int reportFd) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 800, 600,
                                          SDL_WINDOW_FULLSCREEN_DESKTOP);
    SDL_Renderer* renderer =
        window == nullptr ? nullptr : SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (renderer == nullptr) return 1;
    const int64_t madeNs = nowNs();
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    const std::string report =
        std::to_string(PresentWatch::firstPresentNs) + " 0 0 " + std::to_string(madeNs) + "\n";
    const bool written = write(reportFd, report.data(), report.size()) == static_cast<ssize_t>(report.size());
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return written ? 0 : 1;
}

struct RunTimes {
    double firstFrameMs, newGameMs, gameFromStartMs, ownShareMs;
};

bool runOnce(const char* self, const char* flag, RunTimes& times) {
    int fds[2];
    if (pipe(fds) != 0) return false;
    const std::string fd = std::to_string(fds[1]);
    char* const args[] = {const_cast<char*>(self), const_cast<char*>(flag), const_cast<char*>(fd.c_str()),
                          nullptr};
    const int64_t startNs = nowNs();
    pid_t child = 0;
    const bool spawned = posix_spawn(&child, self, nullptr, nullptr, args, environ) == 0;
    close(fds[1]);
    char buffer[128] = {};
    const ssize_t got = spawned ? read(fds[0], buffer, sizeof buffer - 1) : -1;
    close(fds[0]);
    int status = 1;
    if (spawned) waitpid(child, &status, 0);
    long long present = 0, click = 0, game = 0, opened = 0;
    if (got <= 0 || std::sscanf(buffer, "%lld %lld %lld %lld", &present, &click, &game, &opened) != 4 ||
        status != 0)
        return false;
    times.firstFrameMs = static_cast<double>(present - startNs) / 1e6;
    times.newGameMs = static_cast<double>(game - click) / 1e6;
    times.gameFromStartMs = static_cast<double>(game - startNs) / 1e6;
    times.ownShareMs = static_cast<double>(present - opened) / 1e6;
    return true;
}

double medianOf(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], childFlag) == 0) return runChild(std::atoi(argv[2]));
    if (argc == 3 && std::strcmp(argv[1], bareFlag) == 0) return runBare(std::atoi(argv[2]));
    const int runs =
        argc == 3 && std::strcmp(argv[1], "--runs") == 0 ? std::max(1, std::atoi(argv[2])) : defaultRuns;
    std::vector<double> firstFrame, newGame, gameFromStart, ownShare, bare, bareShare;
    // The game and the bare program alternate, so both see the same machine.
    for (int run = 0; run < runs; ++run) {
        RunTimes times{}, bareTimes{};
        if (!runOnce("/proc/self/exe", childFlag, times) || !runOnce("/proc/self/exe", bareFlag, bareTimes)) {
            std::fprintf(stderr, "bench_sdl_startup: run %d did not reach a game frame\n", run + 1);
            return 1;
        }
        firstFrame.push_back(times.firstFrameMs);
        newGame.push_back(times.newGameMs);
        gameFromStart.push_back(times.gameFromStartMs);
        ownShare.push_back(times.ownShareMs);
        bare.push_back(bareTimes.firstFrameMs);
        bareShare.push_back(bareTimes.ownShareMs);
    }
    std::printf("start-up, median of %d runs:\n", runs);
    std::printf("process start to first presented frame: %.1f ms (goal < 200 ms)\n", medianOf(firstFrame));
    std::printf(
        "the game's own share, renderer made to first presented frame: %.1f ms (bare program %.1f ms)\n",
        medianOf(ownShare), medianOf(bareShare));
    std::printf("bare window, renderer and present: %.1f ms; ratio %.2f\n", medianOf(bare),
                medianOf(firstFrame) / medianOf(bare));
    std::printf("New Game click to first game frame: %.1f ms (process start to it: %.1f ms)\n",
                medianOf(newGame), medianOf(gameFromStart));
    return 0;
}
