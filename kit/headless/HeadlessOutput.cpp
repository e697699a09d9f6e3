// Standard output as a byte stream on every platform (only Windows has a text mode to leave).
#include "kit/headless/HeadlessKit.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#endif

void HeadlessKit::keepStandardOutputBinary() {
#ifdef _WIN32
    _setmode(_fileno(stdout), _O_BINARY);
#endif
}
