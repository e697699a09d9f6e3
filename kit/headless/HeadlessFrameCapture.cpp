// The headless kit records draw calls, not pixels, so it has no frame to save.
#include "kit/Kit.h"

bool Kit::saveFrame(const char*) {
    return false;
}
