// Where the headless kit keeps records: in its data directory, so tests and tools never touch
// the player's own files.
#include "kit/Kit.h"
#include "kit/common/KitPaths.h"

std::string Kit::recordPath(const char* name) {
    if (KitPaths::baseDirectory().empty()) return {};
    return Kit::dataPath(name);
}
