// Leaks (and, below, races) of the system libraries under SDL (the desktop bus, the software GL
// driver, the sound server's client library once its server went away) that the checkers would
// otherwise blame on every test of the real kit; the kit's own stay checked. The GL driver is kept
// loaded so that its allocations are still named when the checker runs at exit.
#include <dlfcn.h>

namespace {
const bool driverPinned =
    dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_NOW | RTLD_NODELETE | RTLD_GLOBAL) != nullptr;
}

extern "C" const char* __lsan_default_suppressions() {
    return driverPinned ? "leak:libdbus-1.so\nleak:libubsan.so\nleak:libpulse.so\nleak:swrast_dri.so\n"
                        : "leak:libdbus-1.so\nleak:libubsan.so\nleak:libpulse.so\n";
}

// The sound server's client library shares its connection between SDL's threads under locks of
// its own that the thread checker does not see; the kit never touches that connection itself.
extern "C" const char* __tsan_default_suppressions() {
    return "race:libpulsecommon\nrace:libpulse.so\n";
}
