// Where the game keeps its record: beside the executable when the player may write there (a
// game unpacked into a home directory), else in the per-user data directory SDL names for it
// (a game installed system-wide, whose directory belongs to root).
#include "kit/Kit.h"
#include "kit/common/KitPaths.h"
#include "kit/common/KitPlatform.h"

#include <SDL.h>
#include <cstdlib>

namespace {

constexpr const char* gameFolder = "vortane";

#ifndef _WIN32
bool isSet(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0';
}
#endif

std::string perUserDirectory() {
#ifndef _WIN32
    // An empty XDG_DATA_HOME or HOME means unset; SDL would answer a path under the root
    // directory. Without either there is no per-user directory.
    if (!isSet("XDG_DATA_HOME")) {
        ::unsetenv("XDG_DATA_HOME");
        if (!isSet("HOME")) return {};
    }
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
