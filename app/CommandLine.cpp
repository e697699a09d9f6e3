// The options a player gives on starting the game; the last of --windowed and --fullscreen wins.
#include "app/CommandLine.h"

namespace {

// Turns the arguments into one CommandLineAsk for main to act on, filling in the ProgramOptions
// that runProgram later reads. Arguments are taken left to right, and the first help, version or
// bad one ends the parse at once, so what follows it is not looked at.
constexpr const char* usage =
    "usage: vortane [--windowed | --fullscreen] [--data DIR] [--settings FILE]\n"
    "       vortane --help | --version\n"
    "  --windowed      play in a window this run (the saved choice stays)\n"
    "  --fullscreen    play full screen this run (the saved choice stays)\n"
    "  --data DIR      read the game's data from DIR in place of the game's folder\n"
    "  --settings FILE read and save the settings in FILE in place of the player's own\n"
    "                  (settings.ini in the per-user configuration folder)\n"
    "  --help          print this and exit\n"
    "  --version       print the version and exit\n";

} // namespace

// Values stored before an early return stay in options; problem is written only for Bad.
CommandLineAsk parseCommandLine(int argc, const char* const* argv, ProgramOptions& options,
                                std::string& problem) {
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--help") return CommandLineAsk::Help;
        if (option == "--version") return CommandLineAsk::Version;
        if (option == "--windowed" || option == "--fullscreen") {
            options.fullScreen = option == "--fullscreen";
            continue;
        }
        if (option != "--data" && option != "--settings") {
            problem = "unknown option " + option;
            return CommandLineAsk::Bad;
        }
        // An empty value is refused because runProgram takes an empty string to mean the default.
        // Text that looks like an option is accepted: "--data --help" makes "--help" the
        // directory.
        if (i + 1 >= argc || *argv[i + 1] == '\0') {
            problem = option + " needs a value";
            return CommandLineAsk::Bad;
        }
        (option == "--data" ? options.dataDirectory : options.settingsPath) = argv[++i];
    }
    return CommandLineAsk::Play;
}

const char* commandLineUsage() {
    return usage;
}

const char* programVersion() {
    return VORTANE_VERSION;
}
