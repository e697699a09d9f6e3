// bench_sdl_game: the real game's heaviest frames on the real kit: wave 60 on the field, the fog
// up and a bomb going off, unpaced: frames per second, and each frame timed from the start of its
// main-loop pass to the moment it went out; median of several runs. usage: bench_sdl_game [--runs N]
#include "app/Application.h"
#include "audio/SoundManager.h"
#include "base/Globals.h"
#include "base/Random.h"
#include "bench/PresentWatch.h"
#include "frontend/MainMenu.h"
#include "frontend/RootScreen.h"
#include "game/Game.h"
#include "game/PlayerShip.h"
#include "kit/Kit.h"
#include "kit/sdl/SdlTestAccess.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int measuredWave = 60;
constexpr int defaultRuns = 5;
constexpr int settlingPasses = 30; // the wave's fade-in and the first frames' picture uploads
constexpr int bombPass = settlingPasses + 10;
constexpr int measuredPasses = 120; // the bomb flies 30 ticks, then its blast grows and fades
constexpr double msPerNs = 1e-6;

// The ship's hands: the gun held, the crosshair off to one side, the bomb thrown once.
class BenchHands : public KitInputSource {
  public:
    bool keyDown(int) const override { return false; }
    int mouseX() const override { return 620; }
    int mouseY() const override { return 180; }
    bool leftButtonDown() const override { return true; }
    bool rightButtonDown() const override { return bomb; }
    bool bomb = false;
};

double medianOf(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

struct RunFigures {
    double frameMs;   // median time from a pass's start to its frame being out
    double presentMs; // of which the present call (the software GL renders and copies out)
    double worstMs;   // the slowest frame of the run
    double perSecond; // frames the loop showed per second
};

// A fresh game at the measured wave, as the tick benchmark sets it up, on the real kit.
RunFigures measureRun(KitWindow& window) {
    BenchHands hands;
    Kit::setInputSource(&hands);
    std::vector<double> frames, presents;
    int64_t firstNs = 0, lastNs = 0;
    {
        Application app;
        seedRandom(1);
        app.start(window, true, makeRootScreen);
        Game& game = *dynamic_cast<Game*>(app.root->find("game"));
        game.lastTutorialWave = 4; // no tutorial box over the field
        mainMenu->startGame();
        game.wave = measuredWave - 1;
        game.removeChildrenNamed("enemy", true);
        for (int pass = 0; pass < settlingPasses + measuredPasses; ++pass) {
            game.ship->shielded = true; // the ship lives through the run, the field stays full
            game.ship->hasBomb = game.ship->hasBomb || pass < bombPass;
            hands.bomb = pass >= bombPass && pass < bombPass + 3; // a pass may run no tick
            const int64_t start = PresentWatch::nowNs();
            app.runPass();
            if (pass < settlingPasses) continue;
            frames.push_back(static_cast<double>(PresentWatch::lastPresentNs - start) * msPerNs);
            presents.push_back(
                static_cast<double>(PresentWatch::lastPresentNs - PresentWatch::presentStartNs) * msPerNs);
            if (firstNs == 0) firstNs = start;
            lastNs = PresentWatch::nowNs();
        }
        app.finish();
    }
    Kit::setInputSource(nullptr);
    const double seconds = static_cast<double>(lastNs - firstNs) * 1e-9;
    return RunFigures{medianOf(frames), medianOf(presents), *std::max_element(frames.begin(), frames.end()),
                      static_cast<double>(measuredPasses) / seconds};
}

// The process's high-water mark of resident memory (VmHWM), in MB; 0 where there is no such file.
double peakResidentMb() {
    std::ifstream status("/proc/self/status");
    std::string field;
    while (status >> field)
        if (field == "VmHWM:") {
            double kb = 0;
            status >> kb;
            return kb / 1024.0;
        }
    return 0.0;
}

} // namespace

int main(int argc, char** argv) {
    const int runs =
        argc == 3 && std::strcmp(argv[1], "--runs") == 0 ? std::max(1, std::atoi(argv[2])) : defaultRuns;
    KitWindow* window = Kit::newWindow(1);
    Kit::initPaths();
    if (window == nullptr || !window->open(800, 600, -1, false, "Vortane")) {
        std::fprintf(stderr, "bench_sdl_game: no window\n");
        return 1;
    }
    SdlTestAccess::setPacing(false); // neither the display's rate nor the kit's limiter holds a frame back
    std::vector<double> frame, present, worst, rate;
    for (int run = 0; run < runs; ++run) {
        const RunFigures figures = measureRun(*window);
        frame.push_back(figures.frameMs);
        present.push_back(figures.presentMs);
        worst.push_back(figures.worstMs);
        rate.push_back(figures.perSecond);
    }
    const double frameMs = medianOf(frame);
    std::printf("wave %d with the fog and a bomb, median of %d runs of %d frames:\n", measuredWave, runs,
                measuredPasses);
    std::printf("%.1f frames per second unpaced; frame work %.2f ms (worst frame %.2f ms)\n", medianOf(rate),
                frameMs, medianOf(worst));
    std::printf("of a frame's work, the present call (rendering and copy out) %.2f ms\n", medianOf(present));
    std::printf("peak resident %.1f MB (the real kit, textures and the software GL included)\n",
                peakResidentMb());
    SoundManager::releaseAll();
    delete window;
    return 0;
}
