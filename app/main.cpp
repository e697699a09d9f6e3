// The game's entry point on the SDL kit.
#include "app/Application.h"
#include "app/CommandLine.h"
#include "frontend/RootScreen.h"

#include <cstdio>

namespace {
// Turns the parsed command line into an exit code: help and version print to standard output and
// give 0, a bad option reports to standard error and gives 2, and only Play opens the game through
// runProgram.
constexpr int badUsage = 2;
}

int main(int argc, char** argv) {
    ProgramOptions options;
    std::string problem;
    switch (parseCommandLine(argc, argv, options, problem)) {
    case CommandLineAsk::Help:
        std::fputs(commandLineUsage(), stdout);
        return 0;
    case CommandLineAsk::Version:
        std::printf("vortane %s\n", programVersion());
        return 0;
    case CommandLineAsk::Bad:
        std::fprintf(stderr, "vortane: %s\n%s", problem.c_str(), commandLineUsage());
        return badUsage;
    case CommandLineAsk::Play:
        break;
    }
    return runProgram(makeRootScreen, options);
}
