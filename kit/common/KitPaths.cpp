// Kit::dataPath: one leading separator or colon is dropped, a drive-style name ("c:...") stays
// whole, any other name follows the executable's directory. The result lives in one shared
// buffer, valid until the next call, and can never overflow it.
#include "kit/common/KitPaths.h"

#include "kit/Kit.h"

#include <cstring>

namespace {
std::string base;
char buffer[KitPaths::maxPath + 1];
} // namespace

void KitPaths::setBaseDirectory(const std::string& directory) {
    base = directory;
    while (!base.empty() && (base.back() == '/' || base.back() == '\\'))
        base.pop_back();
}

const std::string& KitPaths::baseDirectory() {
    return base;
}

std::string KitPaths::toPlatformSeparators(std::string path) {
#ifdef _WIN32
    for (char& c : path)
        if (c == '/') c = '\\';
#else
    for (char& c : path)
        if (c == '\\') c = '/';
#endif
    return path;
}

const char* Kit::dataPath(const char* name) {
    if (name == nullptr) name = "";
    if (*name == '/' || *name == ':' || *name == '\\') ++name;
    std::string full;
    if (name[0] != '\0' && name[1] == ':')
        full = name;
    else
        full = base + "\\" + name;
    full = KitPaths::toPlatformSeparators(std::move(full));
    if (full.size() > KitPaths::maxPath) full.clear();
    std::memcpy(buffer, full.c_str(), full.size() + 1);
    return buffer;
}
