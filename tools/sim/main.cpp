// vortane-sim: the whole program on the headless kit, driven by a script, printing JSON dumps.
#include "app/Application.h"
#include "base/Random.h"
#include "frontend/PlayerSettings.h"
#include "frontend/RootScreen.h"
#include "kit/Kit.h"
#include "kit/headless/HeadlessKit.h"
#include "tools/sim/Runner.h"
#include "tools/sim/Script.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

// Runs a script against the whole program in three stages: the options are parsed, the script is
// read in full from a file or standard input, and play sets up the kit, window and application and
// hands the commands to a Runner. Bad options, a bad script line and a command that cannot run all
// end with this status; a script that plays through or quits early gives 0.
constexpr int badUsage = 2;

struct Options {
    std::string dataDirectory;
    uint32_t seed = 1;
    std::string scriptFile;
    std::string settingsFile; // none: the defaults, never the player's own file
};

int usage(const char* problem) {
    std::fprintf(
        stderr,
        "vortane-sim: %s\nusage: vortane-sim [--data DIR] [--seed N] [--script FILE] [--settings FILE]\n",
        problem);
    return badUsage;
}

bool parseOptions(int argc, char** argv, Options& options, std::string& problem) {
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option != "--data" && option != "--seed" && option != "--script" && option != "--settings") {
            problem = "unknown option " + option;
            return false;
        }
        if (i + 1 >= argc) {
            problem = option + " needs a value";
            return false;
        }
        // Takes the next argument whatever it looks like, so "--data --seed" names a directory
        // called "--seed". An option given twice keeps its last value.
        const char* value = argv[++i];
        if (option == "--data") options.dataDirectory = value;
        if (option == "--script") options.scriptFile = value;
        if (option == "--settings") options.settingsFile = value;
        if (option == "--seed") {
            const char* end = value + std::strlen(value);
            const auto [ptr, ec] = std::from_chars(value, end, options.seed);
            // The seed must fill the whole argument and fit 32 unsigned bits: "12x", "-1" and
            // "4294967296" are refused.
            if (ec != std::errc() || ptr != end) {
                problem = std::string("bad seed ") + value;
                return false;
            }
        }
    }
    return true;
}

// The whole script is checked before anything runs, so a bad line never leaves half a run.
bool readScript(std::istream& in, std::vector<Command>& script) {
    std::string line;
    std::string error;
    for (int number = 1; std::getline(in, line); ++number) {
        Command command;
        if (!parseCommand(line, command, error)) {
            std::fprintf(stderr, "vortane-sim: line %d: %s\n", number, error.c_str());
            return false;
        }
        // Blank and comment lines are kept as commands of kind None, so that index plus one is
        // still the line number when play reports an error.
        script.push_back(command);
    }
    return true;
}

int play(const std::vector<Command>& script, const Options& options) {
    Kit::initPaths();
    if (!options.dataDirectory.empty()) HeadlessKit::setDataDirectory(options.dataDirectory);
    KitWindow* window = Kit::newWindow(1);
    // The settings are loaded before the window opens because they decide whether it opens in full
    // screen.
    const bool fullScreenOn = loadPlayerSettings(options.settingsFile);
    window->open(800, 600, -1, !fullScreenOn, "Vortane");
    int status = 0;
    {
        // The inner block destroys the runner and the application before the window they were
        // started on is deleted.
        Application application;
        // Seeded before start, so that random numbers drawn while the program starts also follow
        // from the seed.
        seedRandom(options.seed);
        window->resetTransform();
        application.start(*window, fullScreenOn, makeRootScreen);
        Runner runner(application);
        std::string error;
        // Asked before each command: after a quit the rest of the script is skipped, and the
        // status stays 0.
        for (std::size_t i = 0; i < script.size() && !runner.finished(); ++i) {
            if (!runner.execute(script[i], error)) {
                std::fprintf(stderr, "vortane-sim: line %zu: %s\n", i + 1, error.c_str());
                status = badUsage;
                break;
            }
        }
        // Dumps still in the buffer go out before the shutdown begins. A failed command only
        // leaves the loop, so finish runs in that case too.
        std::fflush(stdout);
        application.finish();
    }
    delete window;
    return status;
}

} // namespace

int main(int argc, char** argv) {
    HeadlessKit::keepStandardOutputBinary();
    Options options;
    std::string problem;
    if (!parseOptions(argc, argv, options, problem)) return usage(problem.c_str());
    std::vector<Command> script;
    if (options.scriptFile.empty()) {
        if (!readScript(std::cin, script)) return badUsage;
    } else {
        std::ifstream file(options.scriptFile);
        if (!file) return usage(("cannot read " + options.scriptFile).c_str());
        if (!readScript(file, script)) return badUsage;
    }
    return play(script, options);
}
