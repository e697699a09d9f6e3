// Resolving the game's file names against the executable's directory, shared by both backends.
#pragma once

#include <cstddef>
#include <string>

namespace KitPaths {

// The longest full path dataPath hands out; a longer one yields "" (which opens nothing).
constexpr std::size_t maxPath = 259;

// Recorded by Kit::initPaths (the backend decides where the executable lives).
void setBaseDirectory(const std::string& directory);
const std::string& baseDirectory();

// The game's '\' separators become the platform's.
std::string toPlatformSeparators(std::string path);

} // namespace KitPaths
