// Where the game keeps its record: beside the executable when the player may write there (a
// game unpacked into a home directory), else in the per-user data directory SDL names for it
// (a game installed system-wide, whose directory belongs to root).
#include "kit/Kit.h"
#include "kit/KitPaths.h"
#include "kit/common/KitPlatform.h"

#include <SDL.h>
#include <cstdlib>

namespace {

constexpr const char* gameFolder = "vortane";

std::string perUserDirectory() {
    // An empty XDG_DATA_HOME means unset; SDL would answer a path under the root directory.
#ifndef _WIN32
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome != nullptr && *dataHome == '\0') ::unsetenv("XDG_DATA_HOME");
#endif
    char* directory = SDL_GetPrefPath("", gameFolder);
    if (directory == nullptr) return {};
    std::string result = directory;
    SDL_free(directory);
    return result;
}

} // namespace

std::string Kit::recordPath(const char* name) {
    const std::string& base = KitPaths::baseDirectory();
    if (KitPlatform::directoryWritable(base)) return Kit::dataPath(name);
    const std::string directory = perUserDirectory();
    if (directory.empty()) return {};
    return KitPaths::toPlatformSeparators(directory + name);
}
