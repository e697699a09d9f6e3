// One libFuzzer target: the entry named by VORTANE_FUZZ_TARGET, built once per target. A broken
// promise aborts, so libFuzzer keeps the input like any crash.
#include "tests/fuzz/FuzzEntries.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static const FuzzEntry* const entry = findFuzzEntry(VORTANE_FUZZ_TARGET);
    if (entry == nullptr || !entry->run(data, size)) std::abort();
    return 0;
}

// libvorbisfile loses 16 bytes inside ov_open_callbacks on some broken headers even when the
// caller does everything right (seen under valgrind with a bare open and clear); that is the
// library's, not ours, and would otherwise stop every ogg run. The fuzzers link it statically.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:ov_open_callbacks\n";
}
