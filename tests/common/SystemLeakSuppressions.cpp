// Leaks of the system libraries under SDL (the desktop bus, the software GL driver, the sound
// server's client library once its server went away) that the leak checker would otherwise blame
// on every test of the real kit; the kit's own stay checked. The GL driver is kept loaded so that
// its allocations are still named when the checker runs at exit.
#include <dlfcn.h>

namespace {
const bool driverPinned =
    dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_NOW | RTLD_NODELETE | RTLD_GLOBAL) != nullptr;
}

extern "C" const char* __lsan_default_suppressions() {
    return driverPinned ? "leak:libdbus-1.so\nleak:libubsan.so\nleak:libpulse.so\nleak:swrast_dri.so\n"
                        : "leak:libdbus-1.so\nleak:libubsan.so\nleak:libpulse.so\n";
}
