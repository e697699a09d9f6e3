// The game's command line: --help, --version, --windowed, --fullscreen, --data DIR and
// --settings FILE.
#pragma once

#include "app/Application.h"

#include <string>

enum class CommandLineAsk { Play, Help, Version, Bad };

// Bad leaves the reason in problem.
CommandLineAsk parseCommandLine(int argc, const char* const* argv, ProgramOptions& options,
                                std::string& problem);
const char* commandLineUsage();
const char* programVersion();
