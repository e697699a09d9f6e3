// Where the player's settings live: the per-user configuration folder, as desktops name it.
#include "kit/Kit.h"

#include <sys/stat.h>

#include <cstdlib>

namespace {

constexpr const char* gameFolder = "vortane";

std::string variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// Each missing folder on the way; one that cannot be made shows when the file is written.
void makeFolders(const std::string& path) {
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1))
        ::mkdir(path.substr(0, slash).c_str(), 0700);
    ::mkdir(path.c_str(), 0700);
}

} // namespace

std::string Kit::configPath(const char* name) {
    std::string base = variable("XDG_CONFIG_HOME");
    if (base.empty()) {
        const std::string home = variable("HOME");
        if (home.empty()) return {};
        base = home + "/.config";
    }
    const std::string folder = base + "/" + gameFolder;
    makeFolders(folder);
    return folder + "/" + name;
}
