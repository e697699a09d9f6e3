// KitPlatform on POSIX systems: /proc names the executable, access() asks about the directory.
#include "kit/common/KitPlatform.h"

#include <climits>
#include <unistd.h>

std::string KitPlatform::executableDirectory() {
    char exe[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (length <= 0) return {};
    const std::string path(exe, static_cast<std::size_t>(length));
    return path.substr(0, path.find_last_of('/'));
}

bool KitPlatform::directoryWritable(const std::string& directory) {
    return !directory.empty() && ::access(directory.c_str(), W_OK) == 0;
}
