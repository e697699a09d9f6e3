// vortane-soak: the autopilot plays the whole program headless for a long stretch of game time
// while the resident memory is sampled once a minute; it prints the samples, the peak and the
// growth after the first minutes. Usage: vortane-soak --data DIR [--minutes N] [--seed N]
#include "app/Application.h"
#include "audio/SoundManager.h"
#include "base/Random.h"
#include "frontend/RootScreen.h"
#include "kit/Kit.h"
#include "kit/headless/HeadlessKit.h"
#include "tools/autopilot/Autopilot.h"
#include "tools/autopilot/HeadlessHands.h"
#include "tools/soak/Memory.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr uint64_t TICKS_PER_MINUTE = 60 * 60;
constexpr int BAD_USAGE = 2;

struct Options {
    std::string dataDirectory;
    long minutes = 60;
    uint32_t seed = 1;
};

bool parseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        char* end = nullptr;
        const long number = std::strtol(argv[i + 1], &end, 10);
        const bool numeric = end != argv[i + 1] && *end == '\0' && number >= 0;
        if (option == "--data")
            options.dataDirectory = argv[i + 1];
        else if (option == "--minutes" && numeric && number >= 1 && number <= 1440)
            options.minutes = number;
        else if (option == "--seed" && numeric && number <= 4294967295L)
            options.seed = static_cast<uint32_t>(number);
        else
            return false;
    }
    return argc % 2 == 1 && !options.dataDirectory.empty();
}

// Plays until the given minute of game time; false if the program ended by itself.
bool playUntil(Application& application, Autopilot& autopilot, uint64_t tick) {
    while (application.ticksRun < tick) {
        if (!application.shouldContinue()) return false;
        handToHeadlessKit(autopilot.decide(*application.root));
        application.runPass();
        HeadlessKit::takeSoundLog(); // the headless kit logs every effect until someone reads it
    }
    return true;
}

// The minute after which the memory should stay flat: the first sixth of the run, at least one.
long settledMinute(long minutes) {
    return minutes / 6 > 1 ? minutes / 6 : 1;
}

void report(const std::vector<long>& residentKb, long settled, const AutopilotRecord& record) {
    const long peak = peakResidentKb();
    const long growth = residentKb.back() - residentKb[static_cast<std::size_t>(settled)];
    std::printf("soak: %zu minutes of game time, %d games, best wave %d, best score %d, names entered %d\n",
                residentKb.size() - 1, record.gamesStarted, record.bestWave, record.bestScore,
                record.namesEntered);
    std::printf("soak: peak resident memory %.1f MB\n", peak / 1024.0);
    std::printf("soak: resident memory at minute %ld %.1f MB, at minute %zu %.1f MB, growth %+.1f MB\n",
                settled, residentKb[static_cast<std::size_t>(settled)] / 1024.0, residentKb.size() - 1,
                residentKb.back() / 1024.0, growth / 1024.0);
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parseOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: vortane-soak --data DIR [--minutes N] [--seed N]\n");
        return BAD_USAGE;
    }
    Kit::initPaths();
    HeadlessKit::setDataDirectory(options.dataDirectory);
    KitWindow* window = Kit::newWindow(1);
    window->open(800, 600, -1, false, "Vortane");
    std::vector<long> residentKb{residentNowKb()};
    AutopilotRecord record;
    {
        Application application;
        seedRandom(options.seed);
        window->resetTransform();
        application.start(*window, true, makeRootScreen);
        Autopilot autopilot;
        for (long minute = 1; minute <= options.minutes; ++minute) {
            if (!playUntil(application, autopilot, static_cast<uint64_t>(minute) * TICKS_PER_MINUTE)) {
                std::fprintf(stderr, "soak: the program ended by itself in minute %ld\n", minute);
                return 1;
            }
            residentKb.push_back(residentNowKb());
            std::printf("soak: minute %ld, wave %d, resident %.1f MB\n", minute, autopilot.record().bestWave,
                        residentKb.back() / 1024.0);
            std::fflush(stdout);
        }
        record = autopilot.record();
        application.finish();
    }
    SoundManager::releaseAll();
    delete window;
    report(residentKb, settledMinute(options.minutes), record);
    return 0;
}
