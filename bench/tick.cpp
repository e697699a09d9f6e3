// bench_tick: what one game tick and one frame's draw submission cost on the headless kit at
// waves 1, 20, 60, 100, 200 and 1000 (or the waves given), to show how the cost grows with the enemies.
// usage: bench_tick [--runs N] [--csv FILE] [WAVE...]; the CSV feeds the benchmark chart.
#include "app/Application.h"
#include "audio/SoundManager.h"
#include "base/Globals.h"
#include "base/Random.h"
#include "frontend/MainMenu.h"
#include "frontend/RootScreen.h"
#include "game/Game.h"
#include "game/PlayerShip.h"
#include "kit/Kit.h"
#include "kit/headless/HeadlessKit.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr double frameBudgetUs = 1e6 / 60.0;
// The eaters devour a crowded field within a second or two, so the figures are taken right
// after the wave start, while the wave is still at its full size.
constexpr int warmUpTicks = 1;
constexpr int measuredFrames = 12;
constexpr int defaultRuns = 5;
const std::vector<int> defaultWaves = {1, 20, 60, 100, 200, 1000};
// The growth of the tick's cost is told between these two waves when both were measured.
constexpr int growthFrom = 100;
constexpr int growthTo = 1000;

struct Figures {
    int wave;
    std::size_t enemies;
    double tickUs;
    double drawUs;
};

struct Options {
    int runs = defaultRuns;
    std::string csvFile;
    std::vector<int> waves;
};

double medianOf(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

std::size_t enemiesOn(const Game& game) {
    return static_cast<std::size_t>(std::count_if(game.children.begin(), game.children.end(),
                                                  [](const SceneNode* c) { return c->name == "enemy"; }));
}

// The power of the enemies' number that the tick's cost grows with between two waves.
void printGrowth(const std::vector<Figures>& measured) {
    const auto at = [&](int wave) {
        return std::find_if(measured.begin(), measured.end(),
                            [&](const Figures& f) { return f.wave == wave; });
    };
    const auto from = at(growthFrom);
    const auto to = at(growthTo);
    if (from == measured.end() || to == measured.end() || from->enemies == to->enemies || from->tickUs <= 0.0)
        return;
    const double exponent = std::log(to->tickUs / from->tickUs) /
                            std::log(static_cast<double>(to->enemies) / static_cast<double>(from->enemies));
    std::printf("tick cost grows as enemies^%.2f from wave %d to wave %d\n", exponent, growthFrom, growthTo);
}

// One tick as the main loop runs it (the root stands aside while a game runs).
void tick(Application& app) {
    if (app.root->active) app.root->runUpdate();
    app.root->updateChildren();
}

// The ship keeps its shield up and its gun firing, so the wave stays on the field at full load.
void keepShipFighting(Game& game) {
    game.ship->shielded = true;
    game.ship->dead = false;
}

// One run: a fresh program, the same seed, so every run plays the very same frames.
Figures measureWave(int wave) {
    KitWindow window;
    window.open(800, 600, -1, false, "Vortane");
    Figures figures{wave, 0, 0.0, 0.0};
    {
        Application app;
        seedRandom(1);
        app.start(window, true, makeRootScreen);
        Game& game = *dynamic_cast<Game*>(app.root->find("game"));
        game.lastTutorialWave = 4; // no tutorial box freezes the field being measured
        mainMenu->startGame();     // New Game
        tick(app);
        game.removeChildrenNamed("enemy", true);
        game.removeChildrenNamed("explosion", true);
        game.wave = wave - 1;
        HeadlessKit::setMouse(600, 200);
        HeadlessKit::setButtons(true, false);
        for (int i = 0; i < warmUpTicks; ++i) {
            keepShipFighting(game);
            tick(app);
        }
        std::vector<double> ticks, draws;
        std::size_t enemies = 0;
        for (int i = 0; i < measuredFrames; ++i) {
            keepShipFighting(game);
            const auto start = Clock::now();
            tick(app);
            const auto ticked = Clock::now();
            app.root->drawChildren(false);
            if (currentPointer != nullptr) currentPointer->draw();
            const auto drawn = Clock::now();
            window.presentFrame(false, true); // files away the frame's record
            ticks.push_back(std::chrono::duration<double, std::micro>(ticked - start).count());
            draws.push_back(std::chrono::duration<double, std::micro>(drawn - ticked).count());
            enemies += enemiesOn(game);
        }
        figures.enemies = enemies / measuredFrames;
        figures.tickUs = medianOf(ticks);
        figures.drawUs = medianOf(draws);
        HeadlessKit::setButtons(false, false);
        app.finish();
    }
    return figures;
}

// The median of every run's median: one slow run (a page fault storm, a busy neighbour) moves
// nothing.
Figures measureWaveRuns(int wave, int runs) {
    std::vector<double> ticks, draws;
    Figures figures{};
    for (int run = 0; run < runs; ++run) {
        figures = measureWave(wave);
        ticks.push_back(figures.tickUs);
        draws.push_back(figures.drawUs);
    }
    figures.tickUs = medianOf(ticks);
    figures.drawUs = medianOf(draws);
    return figures;
}

bool parseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if ((argument == "--runs" || argument == "--csv") && i + 1 < argc) {
            const char* value = argv[++i];
            if (argument == "--runs")
                options.runs = std::max(1, std::atoi(value));
            else
                options.csvFile = value;
        } else if (const int wave = std::atoi(argument.c_str()); wave >= 1) {
            options.waves.push_back(wave);
        } else {
            return false;
        }
    }
    if (options.waves.empty()) options.waves = defaultWaves;
    return true;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parseOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: bench_tick [--runs N] [--csv FILE] [WAVE...]\n");
        return 2;
    }
    HeadlessKit::setDataDirectory(VORTANE_STAGE_DIR);
    std::FILE* csv = options.csvFile.empty() ? nullptr : std::fopen(options.csvFile.c_str(), "w");
    if (csv != nullptr) std::fprintf(csv, "wave,enemies,tick_us,draw_us\n");
    std::printf("One game tick and one frame's draw submission on the headless kit (median of %d runs "
                "of %d frames)\n",
                options.runs, measuredFrames);
    std::printf("%6s %8s %10s %10s %12s %10s %14s\n", "wave", "enemies", "tick us", "draw us", "tick+draw us",
                "of 16.7ms", "us per enemy");
    std::vector<Figures> measured;
    for (const int wave : options.waves) {
        const Figures f = measureWaveRuns(wave, options.runs);
        measured.push_back(f);
        const double total = f.tickUs + f.drawUs;
        std::printf("%6d %8zu %10.1f %10.1f %12.1f %9.2f%% %14.3f\n", f.wave, f.enemies, f.tickUs, f.drawUs,
                    total, 100.0 * total / frameBudgetUs,
                    f.enemies > 0 ? total / static_cast<double>(f.enemies) : 0.0);
        if (csv != nullptr) std::fprintf(csv, "%d,%zu,%.2f,%.2f\n", f.wave, f.enemies, f.tickUs, f.drawUs);
    }
    printGrowth(measured);
    if (csv != nullptr) std::fclose(csv);
    SoundManager::releaseAll();
    return 0;
}
