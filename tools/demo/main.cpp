// vortane-demo: the real program on the SDL kit with the autopilot at the controls. It plays on
// a real window for a while, saves the presented frame as a PNG every few seconds of play and
// prints what happened; with --intervals it writes how long each pass took, in milliseconds, one a
// line. Usage: vortane-demo [--seconds N] [--every N] [--shots DIR] [--seed N] [--intervals FILE]
#include "app/Application.h"
#include "audio/SoundManager.h"
#include "base/Random.h"
#include "frontend/RootScreen.h"
#include "kit/Kit.h"
#include "tools/autopilot/Autopilot.h"
#include "tools/demo/AutopilotInput.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Runs the game unattended and reports on it. The command line becomes a set of options, main
// opens the window, and the play loop alternates the autopilot's decision with one pass of the
// application until enough game ticks have run. Results gather in one outcome record, which
// outlives the application and the window and is printed and written out only after both are gone.
constexpr int TICKS_PER_SECOND = 60;
constexpr int BAD_USAGE = 2;

struct Options {
    double seconds = 60.0;
    double shotEvery = 5.0;
    std::string shotDirectory;
    std::string intervalsFile;
    // A separate flag, because 0 is itself a valid seed.
    bool seeded = false;
    uint32_t seed = 0;
};

struct Outcome {
    uint64_t ticks = 0;
    uint64_t frames = 0; // passes: the kit may leave an unchanged frame unshown
    double wallSeconds = 0.0;
    std::vector<double> intervalsMs;
    int shots = 0;
    AutopilotRecord record;
};

// The whole text must be a number: empty text, trailing characters as in 5s, and NaN, which fails
// both comparisons, are refused. The value is overwritten even on failure, so callers pass a
// scratch variable.
bool parseNumber(const char* text, double low, double high, double& value) {
    char* end = nullptr;
    value = std::strtod(text, &end);
    return end != text && *end == '\0' && value >= low && value <= high;
}

// Reads options in name and value pairs, a later one replacing an earlier. A number out of range
// falls through to the last branch and is refused like an unknown name.
bool parseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        const char* value = argv[i + 1];
        double number = 0.0;
        if (option == "--shots") {
            options.shotDirectory = value;
        } else if (option == "--intervals") {
            options.intervalsFile = value;
        } else if (option == "--seconds" && parseNumber(value, 1.0, 86400.0, number)) {
            options.seconds = number;
        } else if (option == "--every" && parseNumber(value, 0.5, 86400.0, number)) {
            options.shotEvery = number;
        } else if (option == "--seed" && parseNumber(value, 0.0, 4294967295.0, number)) {
            options.seeded = true;
            // A double holds every 32-bit integer exactly; a fraction is cut off, so 7.9 gives
            // seed 7.
            options.seed = static_cast<uint32_t>(number);
        } else {
            return false;
        }
    }
    // The program name plus whole pairs makes an odd count; an even one means an option was left
    // without its value.
    return argc % 2 == 1;
}

bool saveShot(const Options& options, int number) {
    char name[32];
    std::snprintf(name, sizeof name, "demo-%03d.png", number);
    const std::string path = (std::filesystem::path(options.shotDirectory) / name).string();
    if (Kit::saveFrame(path.c_str())) return true;
    std::fprintf(stderr, "vortane-demo: could not save %s\n", path.c_str());
    return false;
}

// The input source is a local that refers to the local autopilot, so it is declared after it and
// must be taken back from the kit before this returns.
void play(KitWindow& window, const Options& options, Outcome& outcome) {
    Application application;
    seedRandom(options.seeded ? options.seed : Kit::milliseconds());
    window.resetTransform();
    Autopilot autopilot;
    AutopilotInput input(autopilot);
    Kit::setInputSource(&input);
    const auto started = std::chrono::steady_clock::now();
    application.start(window, true, makeRootScreen);
    // Length is counted in game ticks, not wall time: 60 seconds is 3600 ticks however long they
    // take to run.
    const uint64_t lastTick = static_cast<uint64_t>(options.seconds * TICKS_PER_SECOND);
    // The shortest accepted gap, 0.5 seconds, gives 30 ticks, so the step is never zero.
    const uint64_t shotTicks = static_cast<uint64_t>(options.shotEvery * TICKS_PER_SECOND);
    uint64_t nextShot = shotTicks;
    auto passEnd = std::chrono::steady_clock::now();
    while (application.shouldContinue() && application.ticksRun < lastTick) {
        // Deciding comes first, so that the pass finds this round's controls through the input
        // source.
        autopilot.decide(*application.root);
        application.runPass();
        ++outcome.frames;
        const auto now = std::chrono::steady_clock::now();
        // An interval runs from the end of one pass to the end of the next, so it also holds the
        // decision and any screenshot saved in between. The first starts after the application has
        // started, while the wall time includes that start.
        if (!options.intervalsFile.empty())
            outcome.intervalsMs.push_back(std::chrono::duration<double, std::milli>(now - passEnd).count());
        passEnd = now;
        if (!options.shotDirectory.empty() && application.ticksRun >= nextShot) {
            // The count rises only on success, so a failed shot's number is used again by the next
            // one and the file names stay consecutive.
            if (saveShot(options, outcome.shots + 1)) ++outcome.shots;
            nextShot += shotTicks;
        }
    }
    outcome.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    outcome.ticks = application.ticksRun;
    outcome.record = autopilot.record();
    application.finish();
    Kit::setInputSource(nullptr);
}

bool writeIntervals(const Outcome& outcome, const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (file == nullptr) return false;
    for (const double ms : outcome.intervalsMs)
        std::fprintf(file, "%.3f\n", ms);
    // Closing flushes what is still buffered, so a full disk may show up only here.
    return std::fclose(file) == 0;
}

void printSummary(const Outcome& outcome, const Options& options) {
    const double played = static_cast<double>(outcome.ticks) / TICKS_PER_SECOND;
    const double fps =
        outcome.wallSeconds > 0 ? static_cast<double>(outcome.frames) / outcome.wallSeconds : 0.0;
    std::printf("vortane-demo: played %.1f s of game time (%llu ticks) in %.1f s\n", played,
                static_cast<unsigned long long>(outcome.ticks), outcome.wallSeconds);
    std::printf("vortane-demo: games started %d, best wave %d, best score %d, tutorial boxes closed %d, "
                "names entered %d\n",
                outcome.record.gamesStarted, outcome.record.bestWave, outcome.record.bestScore,
                outcome.record.boxesClosed, outcome.record.namesEntered);
    std::printf("vortane-demo: %llu frames, %.1f frames per second\n",
                static_cast<unsigned long long>(outcome.frames), fps);
    if (!options.shotDirectory.empty())
        std::printf("vortane-demo: %d screenshots in %s\n", outcome.shots, options.shotDirectory.c_str());
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parseOptions(argc, argv, options)) {
        std::fprintf(
            stderr,
            "usage: vortane-demo [--seconds N] [--every N] [--shots DIR] [--seed N] [--intervals FILE]\n");
        return BAD_USAGE;
    }
    if (!options.shotDirectory.empty()) {
        std::error_code error;
        // With an error code this does not throw; play goes ahead, and each shot that fails to
        // save is reported then.
        std::filesystem::create_directories(options.shotDirectory, error);
    }
    KitWindow* window = Kit::newWindow(1);
    if (window == nullptr) return 1;
    Kit::initPaths();
    if (!window->open(800, 600, -1, false, "Vortane")) {
        delete window;
        return 1;
    }
    Outcome outcome;
    play(*window, options, outcome);
    // The application ended inside play, and the sounds are released while the window still
    // exists.
    SoundManager::releaseAll();
    delete window;
    printSummary(outcome, options);
    // The summary is already printed by now, so failing to write the intervals changes only the
    // exit status.
    if (!options.intervalsFile.empty() && !writeIntervals(outcome, options.intervalsFile)) {
        std::fprintf(stderr, "vortane-demo: could not write %s\n", options.intervalsFile.c_str());
        return 1;
    }
    return 0;
}
