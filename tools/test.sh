#!/usr/bin/env bash
# Installs what is missing, checks the C++ files' format, builds the debug build with
# AddressSanitizer and UBSan, and runs every test through CTest under a virtual display; the audio
# tests run once more under ThreadSanitizer; the Debian packages are built and played. Exits
# non-zero on any failure.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$root/tools/setup.sh"

status=0
bash "$root/tools/format-check.sh" || status=1

jobs=$(nproc)
# Warnings are errors in every build here, whatever an earlier configure left in the cache.
debug=(-G Ninja -DCMAKE_BUILD_TYPE=Debug -DVORTANE_WERROR=ON)
build="$root/build/asan"
cmake -S "$root" -B "$build" "${debug[@]}" -DVORTANE_SANITIZE=ON >/dev/null
cmake --build "$build" -j "$jobs"

tsan="$root/build/tsan"
cmake -S "$root" -B "$tsan" "${debug[@]}" -DVORTANE_TSAN=ON -DVORTANE_BENCH=OFF >/dev/null
cmake --build "$tsan" -j "$jobs"

# A plain build for valgrind's memcheck, which cannot see through a sanitizer's allocator.
plain="$root/build/plain"
cmake -S "$root" -B "$plain" "${debug[@]}" -DVORTANE_TESTS=OFF -DVORTANE_BENCH=OFF >/dev/null
cmake --build "$plain" -j "$jobs" --target vortane-sim

# A private X display with a window manager (full screen and focus need one).
source "$root/tools/virtual-display.sh"
start_virtual_display

export SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1

mkdir -p "$build/reliability"
bash "$root/tests/hardening/memcheck.sh" "$plain" "$root" "$build/stage" || status=1
# Every fuzz target for a short while (the long runs are tools/fuzz.sh TARGET SECONDS).
VORTANE_FUZZ_SEED=1 VORTANE_STAGE="$build/stage" bash "$root/tools/fuzz.sh" all 10 "$jobs" || status=1
# The sound device's loss is heard through a recorder in real time, which ThreadSanitizer's
# slowdown starves; the sanitizer build below plays it.
(cd "$tsan" && ctest --output-on-failure -j "$jobs" --timeout 900 -L audio -E DeviceLossTest) 2>&1 |
    tee "$build/reliability/ctest-tsan.txt" || status=1
# The Debian packages: built from a clean copy, checked by lintian, played unpacked as an
# unprivileged user.
bash "$root/tools/package.sh" --test || status=1
# The whole suite last, so the run ends with its summary.
(cd "$build" && ctest --output-on-failure -j "$jobs" --timeout 900) 2>&1 | tee "$build/reliability/ctest-asan.txt" ||
    status=1
exit $status
